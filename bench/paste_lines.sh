#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times pasting many lines into `blocklang -i` at a terminal, with the
# history file kept and with none, and prints the wall times, the time per
# line and their ratio.
#
#   bench/paste_lines.sh [BUILD] [LINES]     (build/, 10000 lines)
#
# BLOCKLANG names another executable to time (an older build, say).
#
# The lines are typed through the pseudo-terminal driver of the tests all at
# once, as a paste is, and the clock stops when the last value is shown.
# Every line is new to the history, so the history file is written once per
# line; it starts empty in a scratch state folder.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
lines=${2:-10000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

{
  echo 'prompt "> "'
  printf 'type "'
  for ((i = 1; i <= lines; i++)); do printf 'PRINT %d\\r' "$i"; done
  printf '"\n'
  printf 'expect "\\r\\n%d\\r\\n"\n' "$lines"
  echo 'prompt "> "'
  echo 'key Ctrl-D'
  echo 'exit 0'
} >"$scratch/paste.session"

# paste STATE_HOME: the wall seconds of one paste.
paste() {
  local start end
  start=$(date +%s.%N)
  "$build/tests/pty/pty_driver" --timeout 300 --env "XDG_STATE_HOME=$1" \
    --env "HOME=$scratch" --env TERM=xterm --env LC_ALL=C --env NO_COLOR=1 --unset EDITRC \
    "$scratch/paste.session" -- "${BLOCKLANG:-$build/blocklang}" -i
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

kept=$(paste "$scratch/state")
# A state folder below a file cannot be made: no history is kept.
none=$(paste /dev/null/state)
awk -v k="$kept" -v o="$none" -v n="$lines" 'BEGIN {
  printf "%d lines pasted, history kept: %.2f s (%.1f us a line)\n", n, k, k * 1e6 / n
  printf "%d lines pasted, no history:   %.2f s (%.1f us a line)\n", n, o, o * 1e6 / n
  printf "ratio kept / none: %.2f\n", k / o
}'
printf 'history file: %s lines\n' "$(wc -l <"$scratch/state/blocklang/history")"
