" SPDX-License-Identifier: MIT
" Vim indent file for blocklang: a line after "START" goes one 'shiftwidth'
" deeper, and "FINISH" goes back to the depth of its "START", as typed (the
" line is indented again once its first word is FINISH) and with "=". With
" the file type plugin's 4 spaces this is the layout of "blocklang --format".
if exists('b:did_indent')
  finish
endif
let b:did_indent = 1

setlocal indentexpr=BlocklangIndent() autoindent
setlocal indentkeys=0=FINISH,!^F,o,O
let b:undo_indent = 'setlocal indentexpr< indentkeys< autoindent<'

if exists('*BlocklangIndent')
  finish
endif

" A line whose first word is WORD; words end at the five blanks of a line.
function! s:FirstWordIs(line, word) abort
  return a:line =~# '^[ \t\x0b\x0c\r]*' . a:word . '\%([ \t\x0b\x0c\r]\|$\)'
endfunction

function! BlocklangIndent() abort
  let previous = prevnonblank(v:lnum - 1)
  if previous == 0
    return 0
  endif
  let indent = indent(previous)
  if s:FirstWordIs(getline(previous), 'START')
    let indent += shiftwidth()
  endif
  if s:FirstWordIs(getline(v:lnum), 'FINISH')
    let indent -= shiftwidth()
  endif
  return max([indent, 0])
endfunction
