#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the interpreter with standard input kept open after the typed name, as
# on a terminal where no key has been pressed yet, and checks whether the run
# waits for the final key:
#
#   final_key_wait.sh waits|ends BLOCKLANG WORK_DIR TYPED_NAME EXPECTED_STDOUT SCRATCH
#
#   waits  the run writes all of EXPECTED_STDOUT, is still running half a
#          second later, and ends once a key arrives;
#   ends   the run ends by itself (after a failed VAR) while standard input
#          is still open.
#
# Either way it must exit with status 0, write EXPECTED_STDOUT and nothing to
# standard error. Each wait for the run is far longer than these small
# programs take, so a slow machine cannot fail the test: it tells "still
# waiting" from "ended", not fast from slow.
set -eu
expect=$1 blocklang=$2 work_dir=$3 typed_name=$4 expected=$5 scratch=$6

rm -rf "$scratch"
mkdir -p "$scratch"
stdin=$scratch/stdin status=$scratch/status
mkfifo "$stdin"
cd "$work_dir"

fail() {
    echo "final key test failed: $*" >&2
    exit 1
}

# The run's exit status lands in a file once it ends, which tells "ended" from
# "still running" without racing the shell's reaping of the process.
(
    code=0
    "$blocklang" <"$stdin" >"$scratch/stdout" 2>"$scratch/stderr" || code=$?
    echo "$code" >"$status"
) &
# Held open until the key is written, so that the run never sees the end of
# its input; closing it on every way out lets a run still waiting end.
exec 3>"$stdin"
trap 'exec 3>&-; wait' EXIT
printf '%s\n' "$typed_name" >&3

# True once the run has ended, waiting up to the given tenths of a second.
ended_within() {
    tenths=$1
    while [ ! -s "$status" ] && [ "$tenths" -gt 0 ]; do
        sleep 0.1
        tenths=$((tenths - 1))
    done
    [ -s "$status" ]
}

# True once the run has written the whole expected output, waiting as above.
wrote_all_within() {
    tenths=$1
    until cmp -s "$scratch/stdout" "$expected" || [ "$tenths" -eq 0 ]; do
        sleep 0.1
        tenths=$((tenths - 1))
    done
    cmp -s "$scratch/stdout" "$expected"
}

case $expect in
waits)
    wrote_all_within 100 || fail "the run did not write $expected within 10 s"
    ! ended_within 5 || fail "the run ended without waiting for the final key"
    printf 'q\n' >&3
    ended_within 100 || fail "the run did not end within 10 s of the final key"
    ;;
ends)
    ended_within 100 || fail "the run still waits 10 s after a failed VAR"
    ;;
*)
    fail "expected 'waits' or 'ends', not '$expect'"
    ;;
esac

[ "$(cat "$status")" = 0 ] || fail "exit status $(cat "$status"), expected 0"
cmp -s "$scratch/stdout" "$expected" ||
    fail "standard output differs from $expected; it was:
$(cat "$scratch/stdout")"
[ ! -s "$scratch/stderr" ] || fail "standard error is not empty: $(cat "$scratch/stderr")"
