#!/bin/sh
# SPDX-License-Identifier: MIT
# blocklang --format on files as a user and CI run it: to standard output,
# --check, and --in-place, which must rewrite only what needs it and never
# leave a file half written or a stray temporary file behind.
#
#   format_command.sh BLOCKLANG FIXTURE_DIR SCRATCH
set -eu
blocklang=$1 fixtures=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"
fail() {
    echo "format command test failed: $*" >&2
    exit 1
}
# Runs the command, keeping its output, error output and status.
try() {
    status=0
    "$@" >out 2>err || status=$?
}

cp "$fixtures/unformatted.bl" messy.bl
cp "$fixtures/unformatted.out" tidy.bl

try "$blocklang" --format messy.bl
[ "$status" -eq 0 ] && cmp -s out tidy.bl && [ ! -s err ] || fail "--format FILE"
try "$blocklang" --format - <messy.bl
[ "$status" -eq 0 ] && cmp -s out tidy.bl || fail "--format -"

# --check names each file that is not formatted, on standard output.
try "$blocklang" --format --check tidy.bl messy.bl tidy.bl
[ "$status" -eq 1 ] && [ "$(cat out)" = messy.bl ] && [ ! -s err ] || fail "--check, one of three"
try "$blocklang" --format --check tidy.bl
[ "$status" -eq 0 ] && [ ! -s out ] || fail "--check of a formatted file"
try "$blocklang" --format --check - <messy.bl
[ "$status" -eq 1 ] && [ "$(cat out)" = '<stdin>' ] || fail "--check -"

# -w rewrites through a link, keeps the mode, and leaves a formatted file as
# it is (its time stamp too).
cp messy.bl target.bl
chmod 751 target.bl
ln -s target.bl link.bl
touch -d '2001-01-01 00:00:00' tidy.bl
try "$blocklang" --format -w link.bl tidy.bl
[ "$status" -eq 0 ] && [ ! -s out ] && [ ! -s err ] || fail "-w: status $status"
[ -L link.bl ] && cmp -s target.bl "$fixtures/unformatted.out" || fail "-w through a link"
[ "$(stat -c %a target.bl)" = 751 ] || fail "-w lost the mode: $(stat -c %a target.bl)"
[ "$(stat -c %Y tidy.bl)" = "$(date -d '2001-01-01 00:00:00' +%s)" ] || fail "-w touched a formatted file"

# What cannot be rewritten is refused and left as it was; the other files
# are still done, and nothing is left behind.
mkfifo pipe.bl
mkdir folder.bl
cp messy.bl later.bl
try "$blocklang" --format --in-place pipe.bl folder.bl missing.bl later.bl
[ "$status" -eq 2 ] || fail "-w on what is not a regular file: status $status"
cmp -s later.bl tidy.bl || fail "-w stopped at the first file in trouble"
cat >expected_err <<'END'
blocklang: cannot read 'pipe.bl': not a regular file
blocklang: cannot read 'folder.bl': not a regular file
blocklang: cannot read 'missing.bl': No such file or directory
END
cmp -s err expected_err || fail "-w messages: $(cat err)"
[ -z "$(find . -name '.*.bl.*')" ] || fail "a temporary file was left behind"

# A binary file (a NUL in its first 8 KiB) is refused as script mode refuses
# it, in every mode, and left as it was.
printf '\000\001  PRINT  1\n' >binary.dat
cp binary.dat binary.orig
touch -d '2001-01-01 00:00:00' binary.dat
for mode in "" --check -w; do
    # shellcheck disable=SC2086 # no word, or one option
    try "$blocklang" --format $mode binary.dat
    [ "$status" -eq 2 ] && [ ! -s out ] || fail "--format $mode of a binary file: status $status"
    [ "$(cat err)" = "blocklang: cannot format 'binary.dat': binary file" ] ||
        fail "--format $mode of a binary file said: $(cat err)"
done
try "$blocklang" --format - <binary.dat
[ "$status" -eq 2 ] && [ ! -s out ] &&
    [ "$(cat err)" = "blocklang: cannot format '<stdin>': binary file" ] || fail "--format - of binary"
cmp -s binary.dat binary.orig &&
    [ "$(stat -c %Y binary.dat)" = "$(date -d '2001-01-01 00:00:00' +%s)" ] ||
    fail "a binary file was touched"

# -w keeps each file's mode.
for mode in 640 755; do
    cp messy.bl "mode$mode.bl"
    chmod "$mode" "mode$mode.bl"
    try "$blocklang" --format -w "mode$mode.bl"
    [ "$status" -eq 0 ] && cmp -s "mode$mode.bl" tidy.bl || fail "-w of a file of mode $mode"
    [ "$(stat -c %a "mode$mode.bl")" = "$mode" ] || fail "-w made mode $mode $(stat -c %a "mode$mode.bl")"
done

# A rewrite that cannot be written whole leaves the file as it was: here the
# new text is past the file size limit (with SIGXFSZ ignored, the write
# fails with EFBIG), and below a folder the user may not write in.
awk 'BEGIN { for (i = 0; i < 4000; i++) print "  PRINT   1" }' >big.bl
cp big.bl big.orig
status=0
(trap '' XFSZ && ulimit -f 16 && exec "$blocklang" --format -w big.bl) >out 2>err || status=$?
[ "$status" -eq 2 ] && cmp -s big.bl big.orig || fail "-w past the file size limit: status $status"
grep -q "^blocklang: cannot rewrite 'big.bl': " err || fail "-w past the size limit said: $(cat err)"
if [ "$(id -u)" -ne 0 ]; then  # root writes in any folder
    mkdir locked
    cp messy.bl locked/messy.bl
    chmod 555 locked
    try "$blocklang" --format -w locked/messy.bl
    chmod 755 locked
    [ "$status" -eq 2 ] && cmp -s locked/messy.bl messy.bl || fail "-w in a read-only folder"
fi
[ -z "$(find . -name '.*.bl.*')" ] || fail "a temporary file was left behind"

# However deep the blocks nest, the indent stops growing, so the output stays
# within a small multiple of the input, and --check agrees with it.
for starts in 20000 100000; do
    awk -v n="$starts" 'BEGIN { for (i = 0; i < n; i++) print "START"; print "PRINT 1" }' >deep.bl
    try "$blocklang" --format deep.bl
    [ "$status" -eq 0 ] && [ ! -s err ] || fail "--format of $starts nested blocks: status $status"
    [ "$(wc -c <out)" -le $(($(wc -c <deep.bl) * 12)) ] ||
        fail "$starts nested blocks grew from $(wc -c <deep.bl) to $(wc -c <out) bytes"
    mv out deep_formatted.bl
    try "$blocklang" --format --check deep_formatted.bl
    [ "$status" -eq 0 ] || fail "--check of $starts formatted nested blocks: status $status"
done

# Usage errors, as for every option.
for usage in "--format" "--format --check -w tidy.bl" "-w tidy.bl" "--format -w -" \
             "-i --format tidy.bl"; do
    # shellcheck disable=SC2086 # the words are the options
    try "$blocklang" $usage
    [ "$status" -eq 2 ] && [ ! -s out ] && grep -q "^Try 'blocklang --help'" err ||
        fail "usage error expected from: $usage"
done
echo "format command checks passed"
