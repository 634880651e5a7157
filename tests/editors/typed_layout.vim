" SPDX-License-Identifier: MIT
" Types the lines of the open file again, each without its indent, as a user
" types them (Enter after each, FINISH dedenting as it is typed), into an
" empty buffer with the file type's own settings, and writes what the buffer
" then holds to the file named by g:out. The file is in the layout of
" "blocklang --format", so the list must be the file itself.
let s:words = map(getline(1, '$'), {_, line -> substitute(line, '^\s*', '', '')})
%delete _
execute "normal! i" . join(s:words, "\<CR>") . "\<Esc>"
call writefile(getline(1, '$'), g:out)
qall!
