" SPDX-License-Identifier: MIT
" Vim compiler file for blocklang. After ":compiler blocklang", ":make" runs
" "blocklang --check" on the current file, which writes only diagnostics, and
" reads them into the quickfix list:
"   FILE:LINE:COLUMN: error: MESSAGE
"   FILE:LINE:COLUMN: warning: MESSAGE
"   FILE:LINE:COLUMN: note: MESSAGE     (an entry of type info)
" Other lines (a file that cannot be opened) are shown as they are.
if exists('current_compiler')
  finish
endif
let current_compiler = 'blocklang'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

let s:cpo_save = &cpo
set cpo&vim

CompilerSet makeprg=blocklang\ --check\ %:S
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m,
                       \%f:%l:%c:\ %tarning:\ %m,
                       \%I%f:%l:%c:\ note:\ %m

let &cpo = s:cpo_save
unlet s:cpo_save
