" SPDX-License-Identifier: MIT
" Runs ":make" with the blocklang compiler on the current buffer and writes
" each valid quickfix entry as "LINE:COLUMN TYPE TEXT" to the file named by
" g:out, then quits.
compiler blocklang
silent make!
let s:lines = []
for s:entry in getqflist()
  if s:entry.valid
    call add(s:lines, s:entry.lnum . ':' . s:entry.col . ' ' . s:entry.type . ' ' . s:entry.text)
  endif
endfor
call writefile(s:lines, g:out)
qall!
