" SPDX-License-Identifier: MIT
" Vim file type plugin for blocklang: ":make" checks the file at once with
" "blocklang --check" (the compiler file compiler/blocklang.vim), and
" comments are COM lines.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

compiler blocklang
setlocal comments=:COM commentstring=COM\ %s
let b:undo_ftplugin = 'setlocal makeprg< errorformat< comments< commentstring<'
      \ . ' | unlet! b:current_compiler'
