#!/bin/sh
# SPDX-License-Identifier: MIT
# Emacs with eglot, in batch mode, against `blocklang --lsp`: the server's
# diagnostics of a program are the list Vim's quickfix and VS Code's
# problem matcher read from `blocklang --check`, and its hover on a name
# says where the name was declared.
#
#   eglot_check.sh EMACS EDITORS_EMACS BLOCKLANG_DIR SESSION_EL SOURCE ENTRIES SCRATCH
#
# Exits with 77 (skipped) when the interpreter has no language server.
set -eu
emacs=$1 mode_dir=$2 blocklang_dir=$3 session=$4 source=$5 entries=$6 scratch=$7

if "$blocklang_dir/blocklang" --lsp </dev/null 2>&1 | grep -q "unrecognized option '--lsp'"; then
    echo "skipped: this blocklang has no language server (--lsp)"
    exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
# The hover is asked on "width" in "PRINT width / 0", declared at line 2.
PATH=$blocklang_dir:$PATH HOME=$scratch "$emacs" --batch -q -L "$mode_dir" -l "$session" \
    "$source" 6 7 "$scratch/session"
grep -v '^hover: ' "$scratch/session" >"$scratch/diagnostics" || true
diff "$entries" "$scratch/diagnostics"
hover=$(grep '^hover: ' "$scratch/session")
case $hover in
    *width*'line 2'*) ;;
    *) echo "the hover on width does not say it was declared at line 2: $hover" >&2; exit 1 ;;
esac
echo "eglot session passed: $(wc -l <"$scratch/diagnostics") diagnostics, $hover"
