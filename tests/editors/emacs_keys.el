;;; emacs_keys.el --- a user's keys in blocklang-mode, with eglot  -*- lexical-binding: t; -*-
;; SPDX-License-Identifier: MIT

;; emacs --batch -q -L EDITORS_EMACS -l emacs_keys.el SOURCE OUT
;; (-q, not -Q: the site files make the packages of the system, eglot among
;; them, loadable.)
;;
;; Emacs with its defaults and the mode's autoloads only, as the Debian
;; package's start file gives them: SOURCE, a program laid out by hand,
;; opens in blocklang-mode; the program is typed again in a new buffer (RET
;; indents, a FINISH goes back as the line ends); M-; writes a comment on a
;; blank line, and above a statement; then eglot, started as M-x eglot does,
;; formats SOURCE. Writes what each step leaves in its buffer to OUT, which
;; the test compares with the expected transcript.

(require 'eglot)
(load "blocklang-mode-autoloads")

(defvar emacs-keys--lines '())

(defun emacs-keys--say (format-string &rest args)
  "Add a line to the transcript."
  (push (apply #'format format-string args) emacs-keys--lines))

(defun emacs-keys--show (title)
  "Add TITLE and the current buffer's lines to the transcript."
  (emacs-keys--say "%s:" title)
  (dolist (line (split-string (buffer-substring-no-properties (point-min) (point-max)) "\n"))
    (emacs-keys--say "  |%s" line)))

(defun emacs-keys--wait (what done)
  "Wait until DONE returns non-nil, or fail after 30 seconds naming WHAT."
  (let ((deadline (+ (float-time) 30)))
    (while (not (funcall done))
      (when (> (float-time) deadline)
        (error "Timed out waiting for %s" what))
      (accept-process-output nil 0.05))))

(defun emacs-keys--type (keys)
  "Press KEYS, in `kbd' notation, in the selected window's buffer."
  (execute-kbd-macro (kbd keys)))

(defun emacs-keys--typed (text)
  "The lines of TEXT, each without its indent and with RET after it, as keys."
  (mapconcat (lambda (line) (concat (string-trim-left line) "\r"))
             (split-string text "\n" t) ""))

(let* ((source (nth 0 command-line-args-left))
       (out (nth 1 command-line-args-left))
       (canonical (with-temp-buffer
                    (call-process "blocklang" nil t nil "--format" source)
                    (buffer-string))))
  (setq command-line-args-left nil)
  (emacs-keys--say "blocklang-mode loaded before a .bl file: %s" (featurep 'blocklang-mode))
  (find-file source)
  (emacs-keys--say "%s opens in %s, indent-tabs-mode %s" (file-name-nondirectory source)
                   major-mode indent-tabs-mode)

  (switch-to-buffer (get-buffer-create "typed.bl"))
  (blocklang-mode)
  (execute-kbd-macro (emacs-keys--typed canonical))
  (emacs-keys--show "the program typed again")
  (emacs-keys--say "the layout of blocklang --format: %s" (equal (buffer-string) canonical))
  (erase-buffer)
  (emacs-keys--type "START RET PRINT SPC 1 RET RET FINISH C-p M-; n e x t C-p C-p M-; s t a r t")
  (emacs-keys--show "M-; on a blank line and on a statement")

  (switch-to-buffer (find-buffer-visiting source))
  (apply #'eglot (eglot--guess-contact))
  (emacs-keys--wait "the server" #'eglot-managed-p)
  (eglot-format-buffer)
  (emacs-keys--show "after eglot-format-buffer")
  (emacs-keys--say "the layout of blocklang --format: %s" (equal (buffer-string) canonical))
  (let ((server (eglot-current-server)))
    (eglot-shutdown server)
    (emacs-keys--wait "the server to end" (lambda () (not (jsonrpc-running-p server)))))
  (with-temp-file out
    (dolist (line (nreverse emacs-keys--lines))
      (insert line "\n"))))
