#!/bin/sh
# SPDX-License-Identifier: MIT
# An editor's own language client, run in batch mode against `blocklang
# --lsp`: the server's diagnostics of a program are the list Vim's quickfix
# and VS Code's problem matcher read from `blocklang --check`, and its hover
# on a name says where the name was declared.
#
#   client_check.sh BLOCKLANG_DIR SOURCE ENTRIES SCRATCH CLIENT...
#
# CLIENT is the editor's command; it is given SOURCE, the line and column
# to hover at, and the file to write, and writes there the diagnostics as
# "LINE:COLUMN TYPE MESSAGE", then "hover: TEXT". The interpreter in
# BLOCKLANG_DIR comes first on PATH. Exits with 77 (skipped) when the
# interpreter has no language server.
set -eu
blocklang_dir=$1 source=$2 entries=$3 scratch=$4
shift 4

if "$blocklang_dir/blocklang" --lsp </dev/null 2>&1 | grep -q "unrecognized option '--lsp'"; then
    echo "skipped: this blocklang has no language server (--lsp)"
    exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
# The hover is asked on "width" in "PRINT width / 0", declared at line 2.
PATH=$blocklang_dir:$PATH HOME=$scratch XDG_CONFIG_HOME=$scratch XDG_STATE_HOME=$scratch \
    XDG_DATA_HOME=$scratch "$@" "$source" 6 7 "$scratch/session" </dev/null
grep -v '^hover: ' "$scratch/session" >"$scratch/diagnostics" || true
diff "$entries" "$scratch/diagnostics"
hover=$(grep '^hover: ' "$scratch/session")
case $hover in
    *width*'line 2'*) ;;
    *) echo "the hover on width does not say it was declared at line 2: $hover" >&2; exit 1 ;;
esac
echo "client session passed: $(wc -l <"$scratch/diagnostics") diagnostics, $hover"
