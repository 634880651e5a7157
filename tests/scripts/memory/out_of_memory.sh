#!/bin/sh
# SPDX-License-Identifier: MIT
# Each front end that runs out of memory writes the values it printed before,
# then one line on standard error, and ends with its status for trouble: 2,
# or 0 for the console session, whose status is always 0.
#
#   out_of_memory.sh BLOCKLANG
# Runs under an address space of 100 MB (ulimit -v); the programs are streams
# that never end, or one line of 16 million words, so no file is written.
set -u
blocklang=$1
limit=100000
failures=0

endless_declarations() {
  awk 'BEGIN { print "PRINT 7"; for (i = 0; ; i++) print "VAR v" i " = 1" }'
}
one_long_line() {
  echo 'PRINT 7'
  printf 'PRINT'
  yes ' 1' | head -n 16000000 | tr -d '\n'
  echo
  echo 'PRINT 8'
}

# check NAME EXPECTED_STATUS EXPECTED_STDOUT: compares the run's results,
# left in $status, out and err.
check() {
  expected_err='blocklang: out of memory'
  if [ "$status" != "$2" ] || [ "$(cat out)" != "$3" ] || [ "$(cat err)" != "$expected_err" ]; then
    echo "$1: status $status (expected $2)"
    echo "--- stdout:"; head -c 300 out; echo "--- stderr:"; head -c 300 err
    failures=$((failures + 1))
  fi
}

cd "${TMPDIR:-/tmp}" && work=$(mktemp -d) && cd "$work" || exit 1

endless_declarations | (ulimit -v $limit; exec "$blocklang" - >out 2>err)
status=$?; check "script mode, declarations" 2 7
one_long_line | (ulimit -v $limit; exec "$blocklang" - >out 2>err)
status=$?; check "script mode, a long line" 2 7
endless_declarations | (ulimit -v $limit; exec "$blocklang" -i >out 2>err)
status=$?; check "interactive mode, piped" 2 7
# The console session reads the file name, then the final key, from its
# standard input; the program comes through descriptor 3.
endless_declarations | (ulimit -v $limit; exec 3<&0; echo /dev/fd/3 | exec "$blocklang" >out 2>err)
status=$?; check "console session" 0 "Enter filename of source code: 7"

cd / && rm -rf "$work"
[ "$failures" -eq 0 ]
