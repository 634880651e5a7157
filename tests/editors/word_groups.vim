" SPDX-License-Identifier: MIT
" Writes, for every word of the current buffer, its line, column, text and
" the syntax group at its first byte ("-" for none), one word a line, to the
" file named by g:out, then quits.
let s:lines = []
for s:lnum in range(1, line('$'))
  let s:text = getline(s:lnum)
  let s:col = match(s:text, '[^ \t]')
  while s:col >= 0
    let s:word = matchstr(s:text, '[^ \t]\+', s:col)
    let s:group = synIDattr(synID(s:lnum, s:col + 1, 1), 'name')
    call add(s:lines, s:lnum . ':' . (s:col + 1) . ' ' . s:word . ' ' . (empty(s:group) ? '-' : s:group))
    let s:col = match(s:text, '[^ \t]', s:col + len(s:word))
  endwhile
endfor
call writefile(s:lines, g:out)
qall!
