;;; lsp_mode_client.el --- lsp-mode finds the server and shows its tokens  -*- lexical-binding: t; -*-
;; SPDX-License-Identifier: MIT

;; emacs --batch -q -L EDITORS_EMACS -l lsp_mode_client.el SOURCE
;;
;; The mode registers its server with lsp-mode only once lsp-mode loads,
;; and never loads lsp-mode itself; then lsp-mode knows the language and a
;; client whose command, blocklang, is found on PATH. M-x lsp in SOURCE
;; starts the server, and with lsp-mode's semantic tokens turned on (its
;; option, off by default) the variable `half', which the mode's own
;; patterns leave uncoloured, gets lsp-mode's variable face. Fails with a
;; message otherwise.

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

(let ((source (expand-file-name (car command-line-args-left))))
  (setq command-line-args-left nil)
  ;; The user's choices: the tokens, and the file's folder as the project
  ;; (lsp-mode would ask); the mode-line and header-line parts are left
  ;; out, as batch Emacs has neither.
  (setq lsp-semantic-tokens-enable t
        lsp-modeline-workspace-status-enable nil
        lsp-modeline-diagnostics-enable nil
        lsp-modeline-code-actions-enable nil
        lsp-headerline-breadcrumb-enable nil
        lsp-session-file (expand-file-name "lsp-session" (file-name-directory source)))
  (lsp-workspace-folders-add (file-name-directory source))
  (find-file source)
  (lsp)
  (goto-char (point-min))
  (search-forward "half")
  (let ((deadline (+ (float-time) 30)))
    (while (not (get-text-property (1- (point)) 'face))
      (when (> (float-time) deadline)
        (error "Timed out waiting for the semantic tokens"))
      (font-lock-ensure)
      (accept-process-output nil 0.05)))
  (let ((face (get-text-property (1- (point)) 'face)))
    (unless (eq face 'lsp-face-semhl-variable)
      (error "half has the face %S" face))
    (message "lsp-mode: client blocklang for blocklang-mode; half in %S" face)))
