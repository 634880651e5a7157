;;; eglot_session.el --- eglot drives blocklang --lsp  -*- lexical-binding: t; -*-
;; SPDX-License-Identifier: MIT

;; emacs --batch -q -L EDITORS_EMACS -l eglot_session.el SOURCE LINE COLUMN OUT
;; (-q, not -Q: the site files make the packages of the system, eglot among
;; them, loadable.)
;;
;; Opens SOURCE in blocklang-mode and starts eglot as M-x eglot does, from
;; the mode's entry in `eglot-server-programs'. Once the server's
;; diagnostics have reached Flymake, writes each error and warning as
;; "LINE:COLUMN TYPE MESSAGE" (the message without eglot's "blocklang
;; [code]: " prefix, which must name the source blocklang, and without the
;; notes that eglot, taking no related information, gets on the lines
;; below it), as the Vim quickfix check does; then the hover at LINE and COLUMN, as eldoc shows
;; it, on a line "hover: TEXT" with its line breaks as " | "; then shuts
;; the server down and checks that it has ended.

(require 'eglot)
(require 'flymake)
(require 'blocklang-mode)

(defun eglot-session--wait (what done)
  "Wait until DONE returns non-nil, or fail after 30 seconds naming WHAT."
  (let ((deadline (+ (float-time) 30)))
    (while (not (funcall done))
      (when (> (float-time) deadline)
        (error "Timed out waiting for %s" what))
      (accept-process-output nil 0.05))))

(defun eglot-session--entry (diagnostic)
  "DIAGNOSTIC as a line of the list, or nil for a note."
  (let ((type (pcase (flymake-diagnostic-type diagnostic)
                ('eglot-error "e")
                ('eglot-warning "w")))
        (text (flymake-diagnostic-text diagnostic))
        (start (flymake-diagnostic-beg diagnostic)))
    (when type
      (when (string-match "\\`blocklang\\(?: \\[[^]]*\\]\\)?: " text)
        (setq text (substring text (match-end 0))))
      (setq text (car (split-string text "\n")))
      (save-excursion
        (goto-char start)
        (format "%d:%d %s %s" (line-number-at-pos) (1+ (current-column)) type text)))))

(defun eglot-session--hover (line column)
  "The hover text at LINE and COLUMN, as eglot hands it to eldoc."
  (goto-char (point-min))
  (forward-line (1- line))
  (move-to-column (1- column))
  (let ((hover nil))
    (eglot-hover-eldoc-function (lambda (info &rest _) (setq hover (or info ""))))
    (eglot-session--wait "the hover" (lambda () hover))
    (replace-regexp-in-string "\n" " | " (substring-no-properties hover))))

(let* ((source (nth 0 command-line-args-left))
       (line (string-to-number (nth 1 command-line-args-left)))
       (column (string-to-number (nth 2 command-line-args-left)))
       (out (nth 3 command-line-args-left))
       (entries '()))
  (setq command-line-args-left nil)
  (find-file source)
  (unless (eq major-mode 'blocklang-mode)
    (error "%s opened in %s" source major-mode))
  (apply #'eglot (eglot--guess-contact))
  (eglot-session--wait "the server" #'eglot-managed-p)
  (flymake-start)
  (eglot-session--wait "the diagnostics" #'flymake-diagnostics)
  ;; By place, and at one place errors first, as the server sends them:
  ;; Flymake keeps no order of its own among diagnostics at one place.
  (dolist (diagnostic (sort (flymake-diagnostics)
                            (lambda (a b)
                              (let ((at-a (flymake-diagnostic-beg a))
                                    (at-b (flymake-diagnostic-beg b)))
                                (or (< at-a at-b)
                                    (and (= at-a at-b)
                                         (eq (flymake-diagnostic-type a) 'eglot-error)
                                         (not (eq (flymake-diagnostic-type b) 'eglot-error))))))))
    (when-let ((entry (eglot-session--entry diagnostic)))
      (push entry entries)))
  (push (concat "hover: " (eglot-session--hover line column)) entries)
  (let ((server (eglot-current-server)))
    (eglot-shutdown server)
    (eglot-session--wait "the server to end" (lambda () (not (jsonrpc-running-p server)))))
  (with-temp-file out
    (dolist (entry (nreverse entries))
      (insert entry "\n"))))
