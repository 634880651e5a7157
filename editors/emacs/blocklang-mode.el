;;; blocklang-mode.el --- Major mode for blocklang programs  -*- lexical-binding: t; -*-
;; SPDX-License-Identifier: MIT

;;; Commentary:

;; Highlighting, indentation and comments for blocklang source files (.bl),
;; and the language server "blocklang --lsp" for eglot, Emacs's own client
;; (diagnostics as you type, hover, go to definition, rename, formatting and
;; completion), and for lsp-mode, which shows its semantic tokens too.
;;
;; Installed by the Debian package, .bl files open in this mode at once.
;; Otherwise, with this folder in `load-path':
;;
;;   (load "blocklang-mode-autoloads")  ; in your init file: .bl files open in this mode
;;   M-x eglot                          ; in a .bl buffer, or (add-hook 'blocklang-mode-hook #'eglot-ensure)
;;   M-x lsp                            ; the same with lsp-mode
;;
;; A block is indented by `blocklang-indent-offset' spaces (4, as
;; "blocklang --format" writes it): RET indents the next line, and a FINISH
;; goes back to the depth of its START as it is typed.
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

(defcustom blocklang-indent-offset 4
  "Columns by which a block is indented; 4 is the layout of \"blocklang --format\"."
  :type 'integer
  :safe #'integerp)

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

(defun blocklang--first-word-is (word)
  "Whether the first word of the line at point is WORD."
  (save-excursion
    (beginning-of-line)
    (looking-at (concat "[ \t\v\f\r]*" (regexp-quote word) "\\(?:[ \t\v\f\r]\\|$\\)"))))

(defun blocklang--indentation ()
  "The indentation of the line at point: that of the line above that is not
blank, one `blocklang-indent-offset' deeper after a START, one less for a
FINISH."
  (save-excursion
    (let ((finish (blocklang--first-word-is "FINISH"))
          (indent 0))
      (beginning-of-line)
      (when (re-search-backward "[^ \t\n\v\f\r]" nil t)
        (setq indent (+ (current-indentation)
                        (if (blocklang--first-word-is "START") blocklang-indent-offset 0))))
      (max 0 (if finish (- indent blocklang-indent-offset) indent)))))

(defun blocklang-indent-line ()
  "Indent the line at point as its block's depth wants it."
  (interactive)
  (let ((indent (blocklang--indentation)))
    (if (<= (current-column) (current-indentation))
        (indent-line-to indent)
      (save-excursion (indent-line-to indent)))))

(defun blocklang--electric-finish (char)
  "Indent the line again as its first word FINISH is typed (CHAR being its H).
Other letters leave the line alone; for `electric-indent-functions'."
  (when (eq char ?H)
    (if (looking-back "^[ \t\v\f\r]*FINISH" (line-beginning-position)) t 'no-indent)))

(defun blocklang--insert-comment ()
  "Start a comment, for \\[comment-dwim] on a line without one.
A comment is a whole line, so on a line that holds a statement it
goes on a line of its own above the statement."
  (unless (save-excursion (beginning-of-line) (looking-at "[ \t\v\f\r]*$"))
    (beginning-of-line)
    (open-line 1))
  (blocklang-indent-line)
  (end-of-line)
  (insert comment-start))

(defconst blocklang--propertize-comments
  (syntax-propertize-rules
   ("^[ \t\v\f\r]*\\(C\\)OM\\(?:[ \t\v\f\r].*\\)?\\(?:\\(\n\\)\\|\\'\\)" (1 "!") (2 "!")))
  "Marks a COM line as a comment: it opens at the C of its first word and
closes at its line feed. COM elsewhere on a line is a word like any other
(a variable may be called COM), so the syntax table cannot say it alone.")

;;;###autoload
(define-derived-mode blocklang-mode prog-mode "blocklang"
  "Major mode for blocklang programs."
  :syntax-table blocklang-mode-syntax-table
  (setq-local font-lock-defaults '(blocklang-font-lock-keywords t))
  (setq-local indent-line-function #'blocklang-indent-line)
  (setq-local indent-tabs-mode nil)
  (setq-local electric-indent-chars (cons ?H electric-indent-chars))
  (add-hook 'electric-indent-functions #'blocklang--electric-finish nil t)
  (setq-local syntax-propertize-function blocklang--propertize-comments)
  (setq-local comment-start "COM ")
  (setq-local comment-end "")
  (setq-local comment-start-skip "COM[ \t\v\f\r]*")
  (setq-local comment-end-skip "[ \t\v\f\r]*\\s!")
  (setq-local comment-insert-comment-function #'blocklang--insert-comment))

;;;###autoload
(add-to-list 'auto-mode-alist '("\\.bl\\'" . blocklang-mode))

(with-eval-after-load 'eglot
  (defvar eglot-server-programs)
  (add-to-list 'eglot-server-programs
               `(blocklang-mode . ,(lambda (&optional _interactive)
                                     (list blocklang-executable "--lsp")))))

(declare-function lsp-register-client "lsp-mode")
(declare-function make-lsp-client "lsp-mode")
(declare-function lsp-stdio-connection "lsp-mode")
(with-eval-after-load 'lsp-mode
  (defvar lsp-language-id-configuration)
  (add-to-list 'lsp-language-id-configuration '(blocklang-mode . "blocklang"))
  (lsp-register-client
   (make-lsp-client :new-connection (lsp-stdio-connection
                                     (lambda () (list blocklang-executable "--lsp")))
                    :major-modes '(blocklang-mode)
                    :server-id 'blocklang)))

(provide 'blocklang-mode)

;;; blocklang-mode.el ends here
