" SPDX-License-Identifier: MIT
" Runs ":make" with the blocklang compiler on the current buffer and writes
" each valid quickfix entry as "LINE:COLUMN TYPE TEXT", and each line that
" the error format did not read as "|| TEXT" (as :clist shows it), to the
" file named by g:out, then quits. With g:compiler_command set to 0 it leaves out
" ":compiler blocklang", which the file type plugin must then have done.
if get(g:, 'compiler_command', 1)
  compiler blocklang
endif
silent make!
let s:lines = []
for s:entry in getqflist()
  if s:entry.valid
    call add(s:lines, s:entry.lnum . ':' . s:entry.col . ' ' . s:entry.type . ' ' . s:entry.text)
  elseif s:entry.text !=# ''
    call add(s:lines, '|| ' . s:entry.text)
  endif
endfor
call writefile(s:lines, g:out)
qall!
