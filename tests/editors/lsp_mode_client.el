;;; lsp_mode_client.el --- lsp-mode finds the server  -*- lexical-binding: t; -*-
;; SPDX-License-Identifier: MIT

;; emacs --batch -q -L EDITORS_EMACS -l lsp_mode_client.el
;;
;; The mode registers its server with lsp-mode only once lsp-mode loads,
;; and never loads lsp-mode itself; then lsp-mode knows the language and
;; the client whose command, blocklang, is found on PATH. Fails with a message otherwise.

(load "blocklang-mode-autoloads")
(with-temp-buffer
  (blocklang-mode))
(when (featurep 'lsp-mode)
  (error "blocklang-mode loaded lsp-mode"))
(require 'lsp-mode)
(let ((client (gethash 'blocklang lsp-clients)))
  (unless client
    (error "lsp-mode has no client blocklang"))
  (unless (equal (lsp--client-major-modes client) '(blocklang-mode))
    (error "the client serves %S" (lsp--client-major-modes client)))
  ;; True when the command's program, blocklang, is found on PATH.
  (unless (funcall (plist-get (lsp--client-new-connection client) :test?))
    (error "lsp-mode does not find the client's command")))
(unless (equal (alist-get 'blocklang-mode lsp-language-id-configuration) "blocklang")
  (error "lsp-mode gives blocklang-mode the language %S"
         (alist-get 'blocklang-mode lsp-language-id-configuration)))
(message "lsp-mode: client blocklang for blocklang-mode")
