;;; blocklang-mode-autoloads.el --- Opens .bl files in blocklang-mode  -*- lexical-binding: t; -*-
;; SPDX-License-Identifier: MIT

;;; Commentary:

;; The autoloads of blocklang-mode.el, its ";;;###autoload" forms: loading
;; this file from an init file (or from the Debian package's file in
;; /etc/emacs/site-start.d) costs next to nothing, and blocklang-mode.el is
;; loaded only when a .bl file is opened.

;;; Code:

(autoload 'blocklang-mode "blocklang-mode" "Major mode for blocklang programs." t)
(add-to-list 'auto-mode-alist '("\\.bl\\'" . blocklang-mode))

(provide 'blocklang-mode-autoloads)

;;; blocklang-mode-autoloads.el ends here
