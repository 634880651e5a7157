" SPDX-License-Identifier: MIT
" ALE linter for blocklang: the language server "blocklang --lsp" gives
" ALE its diagnostics as they are typed, and its hover (:ALEHover), go to
" definition (:ALEGoToDefinition), references, rename and completion.
" g:ale_blocklang_blocklang_executable names another interpreter than the
" "blocklang" found on PATH.
call ale#Set('blocklang_blocklang_executable', 'blocklang')

" A program is one file and needs no project: the server's root is the
" file's folder.
function! ale_linters#blocklang#blocklang#ProjectRoot(buffer) abort
    return fnamemodify(bufname(a:buffer), ':p:h')
endfunction

call ale#linter#Define('blocklang', {
\   'name': 'blocklang',
\   'lsp': 'stdio',
\   'executable': {b -> ale#Var(b, 'blocklang_blocklang_executable')},
\   'command': '%e --lsp',
\   'project_root': function('ale_linters#blocklang#blocklang#ProjectRoot'),
\})
