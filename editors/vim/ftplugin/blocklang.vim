" SPDX-License-Identifier: MIT
" Vim file type plugin for blocklang: ":make" checks the file at once with
" "blocklang --check" (the compiler file compiler/blocklang.vim), comments
" are COM lines, and a block is indented by 4 spaces, as "blocklang
" --format" writes it (let g:blocklang_recommended_style = 0 to keep your
" own 'expandtab', 'shiftwidth' and 'softtabstop').
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

compiler blocklang
setlocal comments=:COM commentstring=COM\ %s
let b:undo_ftplugin = 'setlocal makeprg< errorformat< comments< commentstring<'
      \ . ' | unlet! b:current_compiler'
if get(g:, 'blocklang_recommended_style', 1)
  setlocal expandtab shiftwidth=4 softtabstop=4
  let b:undo_ftplugin .= ' | setlocal expandtab< shiftwidth< softtabstop<'
endif
