#!/bin/sh
# SPDX-License-Identifier: MIT
# Formats every program given (files, or every file under a folder given)
# with `blocklang --format` and checks that the formatted program runs as
# the original does: the same standard output, the same diagnostics at the
# same lines (their columns may move), the same exit status; and that
# formatting it again changes nothing, which --check confirms. A binary
# file must be refused by both.
#
#   runs_as_before.sh BLOCKLANG SCRATCH PROGRAM_OR_FOLDER...
set -eu
blocklang=$1 scratch=$2
shift 2
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0 programs=0

fail() {
    echo "$1: $2" >&2
    failures=$((failures + 1))
}

# The run of standard input as a script: stdout, then stderr with each
# diagnostic's column left out, then the exit status.
run() {
    status=0
    "$blocklang" - <"$1" >"$2" 2>"$scratch/stderr" || status=$?
    sed 's/^\(<stdin>:[0-9]*\):[0-9]*:/\1:/' "$scratch/stderr" >>"$2"
    echo "status $status" >>"$2"
}

# A binary file is neither formatted nor run: both refuse it alike.
refused_alike() {
    grep -q "^blocklang: cannot format '.*': binary file$" "$scratch/format_err" &&
        ! "$blocklang" "$1" >/dev/null 2>"$scratch/run_err" &&
        grep -q "^blocklang: cannot run '.*': binary file$" "$scratch/run_err"
}

check() {
    programs=$((programs + 1))
    if ! "$blocklang" --format "$1" >"$scratch/formatted" 2>"$scratch/format_err"; then
        refused_alike "$1" || fail "$1" "--format failed: $(cat "$scratch/format_err")"
        return
    fi
    run "$1" "$scratch/before"
    run "$scratch/formatted" "$scratch/after"
    cmp -s "$scratch/before" "$scratch/after" || fail "$1" "the formatted program runs differently"
    "$blocklang" --format --check "$scratch/formatted" >/dev/null ||
        fail "$1" "formatting the formatted program changes it"
}

for operand in "$@"; do
    if [ -d "$operand" ]; then
        find "$operand" -type f \( -name '*.bl' -o -path '*/corpus/*' \) | sort >"$scratch/list"
        while IFS= read -r file; do
            check "$file"
        done <"$scratch/list"
    else
        check "$operand"
    fi
done
[ "$programs" -gt 0 ] || { echo "no programs found" >&2; exit 1; }
echo "$programs programs, $failures failed"
[ "$failures" -eq 0 ]
