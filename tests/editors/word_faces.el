;;; word_faces.el --- the face of every word of a blocklang file  -*- lexical-binding: t; -*-
;; SPDX-License-Identifier: MIT

;; emacs --batch -Q -L EDITORS_EMACS -l word_faces.el SOURCE OUT
;; Opens SOURCE, which must open in blocklang-mode, and writes, for every
;; word, its line, column, text and the face at its first character ("-" for
;; none), one word a line, to OUT, as the Vim check lists syntax groups.

(require 'blocklang-mode)
(let ((source (nth 0 command-line-args-left))
      (out (nth 1 command-line-args-left))
      (lines '()))
  (setq command-line-args-left nil)
  (with-current-buffer (find-file-noselect source)
    (unless (eq major-mode 'blocklang-mode)
      (error "%s opened in %s" source major-mode))
    (font-lock-ensure)
    (goto-char (point-min))
    (while (re-search-forward "[^ \t\n]+" nil t)
      (let* ((start (match-beginning 0))
             (face (get-text-property start 'face)))
        (push (format "%d:%d %s %s"
                      (line-number-at-pos start)
                      (1+ (- start (line-beginning-position)))
                      (match-string 0)
                      (or face "-"))
              lines))))
  (with-temp-file out
    (dolist (line (nreverse lines))
      (insert line "\n"))))
