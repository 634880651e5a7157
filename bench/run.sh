#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the whole blocklang executable on generated programs of each shape,
# in both modes, alternately with `wc -w` on the same file, and prints one
# table.
#
#   bench/run.sh [RUNS]      (RUNS per command and file, default 5)
#
# The figure to read is the ratio to `wc -w`, the cost of just reading the
# bytes and cutting them into words: each run of blocklang is paired with the
# run of `wc -w` just before it, and the median of those ratios is printed.
# Script mode is `blocklang FILE`; the console session reads the file name,
# then the final key, from standard input. Standard output goes to
# /dev/null. Times are user plus system CPU seconds, which a busy machine
# disturbs less than wall time. Lines/s is from script mode's median time;
# peak memory is the largest resident set over a mode's runs.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build=build-bench
programs=$build/programs

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
mkdir -p "$programs"

# shape lines: the files of the table, in its order.
cases=(
  "arith 100000"
  "arith 1000000"
  "arith 10000000"
  "blocks 1000000"
  "print 1000000"
  "manyvars 50000"
  "manyvars 100000"
  "manyvars 200000"
  "manyvars 1000000"
  "nesting 2000000"
)

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# measure STDIN_FILE COMMAND...: sets ratio, time and peak (KiB) over $runs
# pairs with `wc -w` on $file.
measure() {
  local input=$1
  shift
  local ratios=() times=() floor cost rss status
  peak=0
  for ((run = 0; run < runs; run++)); do
    read -r _ floor _ _ < <("$build/bench/time_run" /dev/null wc -w "$file")
    read -r _ cost rss status < <("$build/bench/time_run" "$input" "$@")
    [ "$status" -eq 0 ] || { echo "blocklang exited with status $status on $file" >&2; exit 1; }
    ratios+=("$(awk -v a="$cost" -v b="$floor" 'BEGIN { print a / b }')")
    times+=("$cost")
    ((rss > peak)) && peak=$rss
  done
  time=$(printf '%s\n' "${times[@]}" | median)
  ratio=$(printf '%s\n' "${ratios[@]}" | median)
}

printf '%-9s %10s %7s | %-33s | %-20s\n' '' '' '' 'script mode' 'console session'
printf '%-9s %10s %7s | %11s %9s %11s | %8s %11s\n' shape lines MB lines/s 'peak MiB' 'ratio' 'peak MiB' 'ratio'
for entry in "${cases[@]}"; do
  read -r shape lines <<<"$entry"
  file=$(realpath "$programs")/$shape-$lines.bl
  [ -s "$file" ] || "$build/bench/generate_program" "$shape" "$lines" >"$file"
  printf '%s\nx\n' "$file" >"$file.stdin"
  measure /dev/null "$build/blocklang" "$file"
  scriptTime=$time scriptRatio=$ratio scriptPeak=$peak
  measure "$file.stdin" "$build/blocklang"
  bytes=$(stat -c %s "$file")
  awk -v shape="$shape" -v lines="$lines" -v bytes="$bytes" -v t="$scriptTime" \
      -v sp="$scriptPeak" -v sr="$scriptRatio" -v cp="$peak" -v cr="$ratio" 'BEGIN {
    printf "%-9s %10d %7.1f | %11.0f %9.1f %10.2fx | %8.1f %10.2fx\n", shape, lines, bytes / 1e6, lines / t, sp / 1024, sr, cp / 1024, cr
  }'
done
