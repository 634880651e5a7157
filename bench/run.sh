#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the whole blocklang executable on generated programs of each shape,
# alternately with `wc -w` on the same file, and prints one table.
#
#   bench/run.sh [RUNS]      (RUNS per command and file, default 5)
#
# The figure to read is the ratio to `wc -w`, the cost of just reading the
# bytes and cutting them into words: each run of blocklang is paired with the
# run of `wc -w` just before it, and the median of those ratios is printed.
# Times are user plus system CPU seconds, which a busy machine disturbs less
# than wall time. Lines/s and MB/s are from blocklang's median time; peak
# memory is the largest resident set over its runs.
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
  "manyvars 100000"
)

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-9s %10s %8s %13s %9s %10s %14s\n' shape lines MB lines/s MB/s 'peak MiB' 'ratio to wc -w'
for entry in "${cases[@]}"; do
  read -r shape lines <<<"$entry"
  file=$(realpath "$programs")/$shape-$lines.bl
  [ -s "$file" ] || "$build/bench/generate_program" "$shape" "$lines" >"$file"
  # The interpreter reads the file name, then the final key, from stdin.
  printf '%s\nx\n' "$file" >"$file.stdin"
  ratios=() times=() peak=0
  for ((run = 0; run < runs; run++)); do
    read -r _ floor _ _ < <("$build/bench/time_run" "$file.stdin" wc -w "$file")
    read -r _ cost rss status < <("$build/bench/time_run" "$file.stdin" "$build/blocklang")
    [ "$status" -eq 0 ] || { echo "blocklang exited with status $status on $file" >&2; exit 1; }
    ratios+=("$(awk -v a="$cost" -v b="$floor" 'BEGIN { print a / b }')")
    times+=("$cost")
    ((rss > peak)) && peak=$rss
  done
  time=$(printf '%s\n' "${times[@]}" | median)
  ratio=$(printf '%s\n' "${ratios[@]}" | median)
  bytes=$(stat -c %s "$file")
  awk -v shape="$shape" -v lines="$lines" -v bytes="$bytes" -v t="$time" -v peak="$peak" -v ratio="$ratio" 'BEGIN {
    printf "%-9s %10d %8.1f %13.0f %9.1f %10.1f %13.2fx\n", shape, lines, bytes / 1e6, lines / t, bytes / 1e6 / t, peak / 1024, ratio
  }'
done
