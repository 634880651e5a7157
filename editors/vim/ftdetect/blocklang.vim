" SPDX-License-Identifier: MIT
" blocklang source files end in .bl. Vim's own list gives .bl to another
" language, so set the file type outright rather than with :setfiletype.
autocmd BufNewFile,BufRead *.bl set filetype=blocklang
