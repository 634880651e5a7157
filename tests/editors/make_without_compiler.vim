" SPDX-License-Identifier: MIT
" ":make" on a .bl file just opened fills the quickfix list with no
" ":compiler" first: the file type plugin has set the compiler.
let g:compiler_command = 0
execute 'source ' . fnameescape(expand('<sfile>:p:h') . '/quickfix_entries.vim')
