#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the whole blocklang executable on generated programs of each shape,
# in both modes, alternately with `wc -w` on the same file, and prints one
# table; then the start-up loop, and the peers that are installed (mawk,
# lua5.4, luajit) on the same programs, translated by the generator.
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
#
# The start-up loop runs a 3-line program 200 times in a row, paired with
# 200 runs of `true`: the cost of starting, which a small script pays on
# every run. The peers run the 1,000,000-line programs (nesting's 2,000,000)
# in script mode's place, each paired with `wc -w` in the same way; their
# translations are first checked to print what blocklang prints. Last,
# --format on a few shapes: how much the output grows, and its cost.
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

timer=$build/bench/time_run
generator=$build/bench/generate_program
repeat=()  # time_run's -n RUNS for the command measured, or nothing for one run
floor=()   # time_run's arguments for the floor each run is paired with

# measure INPUT COMMAND...: runs COMMAND, standard input from INPUT, $runs
# times, each just after a run of the floor; sets time (seconds), ratio (to
# the floor) and peak (KiB), medians but for the peak, the largest.
measure() {
  local input=$1
  shift
  local ratios=() times=() floorCost cost rss status
  peak=0
  for ((run = 0; run < runs; run++)); do
    read -r _ floorCost _ _ < <("$timer" "${floor[@]}")
    read -r _ cost rss status < <("$timer" "${repeat[@]}" "$input" "$@")
    [ "$status" -eq 0 ] || { echo "'$*' exited with status $status" >&2; exit 1; }
    ratios+=("$(awk -v a="$cost" -v b="$floorCost" 'BEGIN { print a / b }')")
    times+=("$cost")
    ((rss > peak)) && peak=$rss
  done
  time=$(printf '%s\n' "${times[@]}" | median)
  ratio=$(printf '%s\n' "${ratios[@]}" | median)
}

# program SHAPE LINES [LANGUAGE EXTENSION]: the generated file's path, made
# when it is not there yet.
program() {
  local path=$programsDir/$1-$2.${4:-bl}
  if [ ! -s "$path" ]; then
    if [ $# -gt 2 ]; then
      "$generator" --for "$3" "$1" "$2" >"$path"
    else
      "$generator" "$1" "$2" >"$path"
    fi
  fi
  echo "$path"
}
programsDir=$(realpath "$programs")

# The peers that are installed: name, command, the generator's language and
# the file's extension.
peers=()
command -v mawk >/dev/null && peers+=("mawk|mawk -f|awk|awk")
command -v lua5.4 >/dev/null && peers+=("lua5.4|lua5.4|lua|lua")
command -v luajit >/dev/null && peers+=("luajit|luajit|lua|lua")

# run_peer ENTRY SHAPE LINES: sets peerName and peerCommand (an array) for
# the peer's translation of the program.
run_peer() {
  local language extension commandWords
  IFS='|' read -r peerName commandWords language extension <<<"$1"
  read -ra peerCommand <<<"$commandWords"
  peerCommand+=("$(program "$2" "$3" "$language" "$extension")")
}

printf '%-9s %10s %7s | %-33s | %-20s\n' '' '' '' 'script mode' 'console session'
printf '%-9s %10s %7s | %11s %9s %11s | %8s %11s\n' shape lines MB lines/s 'peak MiB' 'ratio' 'peak MiB' 'ratio'
declare -A scriptRatios scriptPeaks
for entry in "${cases[@]}"; do
  read -r shape lines <<<"$entry"
  file=$(program "$shape" "$lines")
  floor=(/dev/null wc -w "$file")
  printf '%s\nx\n' "$file" >"$file.stdin"
  measure /dev/null "$build/blocklang" "$file"
  scriptTime=$time scriptRatio=$ratio scriptPeak=$peak
  scriptRatios[$entry]=$ratio scriptPeaks[$entry]=$peak
  measure "$file.stdin" "$build/blocklang"
  bytes=$(stat -c %s "$file")
  awk -v shape="$shape" -v lines="$lines" -v bytes="$bytes" -v t="$scriptTime" \
      -v sp="$scriptPeak" -v sr="$scriptRatio" -v cp="$peak" -v cr="$ratio" 'BEGIN {
    printf "%-9s %10d %7.1f | %11.0f %9.1f %10.2fx | %8.1f %10.2fx\n", shape, lines, bytes / 1e6, lines / t, sp / 1024, sr, cp / 1024, cr
  }'
done

# Each translation must print what blocklang prints, on a program of each
# shape small enough to check in a moment.
for shape in arith blocks print manyvars nesting start; do
  "$build/blocklang" "$(program "$shape" 20000)" >"$programsDir/expected.out"
  for entry in "${peers[@]}"; do
    run_peer "$entry" "$shape" 20000
    "${peerCommand[@]}" >"$programsDir/peer.out"
    cmp -s "$programsDir/expected.out" "$programsDir/peer.out" ||
      { echo "${peerCommand[*]} prints other values than blocklang" >&2; exit 1; }
  done
done

loop=200
echo
echo "start-up: a 3-line program run $loop times; the cost of one run, and its ratio to true's"
printf '%-10s %9s %8s\n' command 'ms/run' ratio
repeat=(-n "$loop")
floor=(-n "$loop" /dev/null true)
start=$(program start 3)
report_start() {
  awk -v name="$1" -v t="$time" -v loop="$loop" -v r="$ratio" \
    'BEGIN { printf "%-10s %9.3f %7.2fx\n", name, t / loop * 1000, r }'
}
measure /dev/null true
report_start true
measure /dev/null "$build/blocklang" "$start"
report_start blocklang
for entry in "${peers[@]}"; do
  run_peer "$entry" start 3
  measure /dev/null "${peerCommand[@]}"
  report_start "$peerName"
done
repeat=()

echo
echo "peers in script mode's place: ratio to wc -w on the same program, peak MiB"
printf '%-9s %10s %15s' shape lines blocklang
for entry in "${peers[@]}"; do
  printf ' %16s' "${entry%%|*}"
done
echo
for entry in "arith 1000000" "blocks 1000000" "print 1000000" "manyvars 1000000" "nesting 2000000"; do
  read -r shape lines <<<"$entry"
  file=$(program "$shape" "$lines")
  floor=(/dev/null wc -w "$file")
  awk -v shape="$shape" -v lines="$lines" -v r="${scriptRatios[$entry]}" -v p="${scriptPeaks[$entry]}" \
    'BEGIN { printf "%-9s %10d %8.2fx %5.1f", shape, lines, r, p / 1024 }'
  for peer in "${peers[@]}"; do
    run_peer "$peer" "$shape" "$lines"
    measure /dev/null "${peerCommand[@]}"
    awk -v r="$ratio" -v p="$peak" 'BEGIN { printf " %8.2fx %5.1f", r, p / 1024 }'
  done
  echo
done

# --format on a program of each shape, standard output to a file: the
# output's size over the input's (the capped indent bounds what deep
# nesting adds), the ratio to wc -w and the peak memory.
echo
echo "--format: output size over input size, ratio to wc -w on the same program, peak MiB"
printf '%-9s %10s %8s %9s %9s\n' shape lines growth ratio 'peak MiB'
for entry in "arith 1000000" "blocks 1000000" "nesting 200000" "nesting 2000000"; do
  read -r shape lines <<<"$entry"
  file=$(program "$shape" "$lines")
  floor=(/dev/null wc -w "$file")
  measure /dev/null "$build/blocklang" --format "$file"
  "$build/blocklang" --format "$file" >"$programsDir/formatted.bl"
  awk -v shape="$shape" -v lines="$lines" -v before="$(stat -c %s "$file")" \
      -v after="$(stat -c %s "$programsDir/formatted.bl")" -v r="$ratio" -v p="$peak" \
    'BEGIN { printf "%-9s %10d %7.2fx %8.2fx %9.1f\n", shape, lines, after / before, r, p / 1024 }'
done
