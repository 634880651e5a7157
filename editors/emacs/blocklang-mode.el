;;; blocklang-mode.el --- Major mode for blocklang programs  -*- lexical-binding: t; -*-
;; SPDX-License-Identifier: MIT

;;; Commentary:

;; Highlighting for blocklang source files (.bl), and the language server
;; "blocklang --lsp" for eglot, Emacs's own client: diagnostics as you type,
;; hover, go to definition, rename, formatting and completion.
;;
;;   (require 'blocklang-mode)  ; in your init file: .bl files open in this mode
;;   M-x eglot                   ; in a .bl buffer, or (add-hook 'blocklang-mode-hook #'eglot-ensure)
;;
;; A line's first word decides what it does, so a keyword counts only as the
;; first word, and a comment is a whole line whose first word is COM. Words
;; are separated by the six blanks (space, tab, line feed, vertical tab, form
;; feed, carriage return); every other character belongs to a word, so the
;; syntax table makes all of them symbol constituents and the patterns match
;; whole words with \_< and \_>.

;;; Code:

(defgroup blocklang nil
  "The blocklang language."
  :group 'languages)

(defcustom blocklang-executable "blocklang"
  "The blocklang interpreter, which runs the language server for eglot."
  :type 'string)

(defconst blocklang-keywords '("COM" "START" "FINISH" "VAR" "PRINT")
  "The words that give a line its meaning when they are its first word.")

(defconst blocklang--blank "[ \t\n\v\f\r]"
  "A byte that separates words.")

(defun blocklang--first-word (words)
  "A regexp for a line whose first word is one of WORDS, the word its group 1."
  (concat "^" blocklang--blank "*\\_<\\(" (regexp-opt words) "\\)\\_>"))

(defconst blocklang-font-lock-keywords
  `(;; First, so that nothing else on a comment line is coloured.
    (,(concat (blocklang--first-word '("COM")) ".*$") 0 font-lock-comment-face)
    (,(blocklang--first-word (remove "COM" blocklang-keywords)) 1 font-lock-keyword-face)
    ;; A number may carry bytes after its digits, which are not read.
    ("\\_<[-+]?[0-9]+" 0 font-lock-constant-face)
    ("\\_<\\(?:[-+*/^]\\|=\\|++\\|--\\)\\_>" 0 font-lock-builtin-face))
  "What blocklang mode colours: comments, keywords, numbers and operators.")

(defvar blocklang-mode-syntax-table
  (let ((table (make-syntax-table)))
    (modify-syntax-entry (cons 0 (max-char)) "_" table)
    (dolist (blank '(?\s ?\t ?\n ?\v ?\f ?\r))
      (modify-syntax-entry blank " " table))
    table)
  "Every character but the six blanks belongs to a word.")

;;;###autoload
(define-derived-mode blocklang-mode prog-mode "blocklang"
  "Major mode for blocklang programs."
  :syntax-table blocklang-mode-syntax-table
  (setq-local font-lock-defaults '(blocklang-font-lock-keywords t)))

;;;###autoload
(add-to-list 'auto-mode-alist '("\\.bl\\'" . blocklang-mode))

(with-eval-after-load 'eglot
  (defvar eglot-server-programs)
  (add-to-list 'eglot-server-programs
               `(blocklang-mode . ,(lambda (&optional _interactive)
                                     (list blocklang-executable "--lsp")))))

(provide 'blocklang-mode)

;;; blocklang-mode.el ends here
