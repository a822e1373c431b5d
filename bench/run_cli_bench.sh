#!/usr/bin/env bash
# The native command-line report (all twelve columns) beside rhash and
# hashdeep making the same digests, in one run, warm cache, best of $RUNS
# (3) each, process start-up and report writing included for every tool:
#
#   - one 1 GiB file, also beside the MD5-only limit (the engine's own reads
#     and MD5 with nothing else: MD5 cannot be split, so that is the most a
#     pass can do)
#   - 10,000 files of 1-16 KiB (random sizes, random bytes)
#   - 100,000 empty files
#
# The program runs twice: as it is (the worker thread on two or more cores)
# and with CRUMBLEWICK_THREADS=1 (the calling thread alone). Each report is
# written to a new name, as a first report is; over an existing report the
# program first makes sure it is none of the listed files.
# Not part of the test run.
#
#   bench/run_cli_bench.sh [path/to/crumblewick [path/to/hash_bench]]
#
# Data is kept in $CRUMBLEWICK_BENCH_DIR (default: ${TMPDIR:-/tmp}/crumblewick-bench).

set -euo pipefail

program=${1:-build/native/crumblewick}
hashBench=${2:-build/native/bench/hash_bench}
dataDir=${CRUMBLEWICK_BENCH_DIR:-${TMPDIR:-/tmp}/crumblewick-bench}
bigFile=$dataDir/random-1GiB.bin
mixedDir=$dataDir/small-mixed-10000
emptyDir=$dataDir/empty-100000
runs=${RUNS:-3}

for tool in "$program" "$hashBench"; do
    [[ -x $tool ]] || { echo "error: '$tool' not found; build the native preset first" >&2; exit 1; }
done
for tool in rhash hashdeep python3; do
    command -v $tool > /dev/null || { echo "error: $tool is not installed (scripts/bootstrap)" >&2; exit 1; }
done

mkdir -p "$dataDir"
if [[ ! -f $bigFile ]] || [[ $(stat -c %s "$bigFile") -ne $((1024 * 1024 * 1024)) ]]; then
    echo "creating $bigFile ..." >&2
    head -c 1G /dev/urandom > "$bigFile.partial" && mv "$bigFile.partial" "$bigFile"
fi
if [[ ! -d $mixedDir ]] || [[ $(find "$mixedDir" -type f | wc -l) -ne 10000 ]]; then
    echo "creating $mixedDir ..." >&2
    rm -rf "$mixedDir" && mkdir -p "$mixedDir"
    python3 - "$mixedDir" << 'EOF'
import os, random, sys
sizes = random.Random(14)
for i in range(10000):
    with open(os.path.join(sys.argv[1], "f%05d.bin" % i), "wb") as out:
        out.write(os.urandom(sizes.randint(1024, 16384)))
EOF
fi
if [[ ! -d $emptyDir ]] || [[ $(find "$emptyDir" -type f | wc -l) -ne 100000 ]]; then
    echo "creating $emptyDir ..." >&2
    rm -rf "$emptyDir" && mkdir -p "$emptyDir"
    (cd "$emptyDir" && seq -f "e%06g" 0 99999 | xargs touch)
fi
cat "$bigFile" > /dev/null
find "$mixedDir" "$emptyDir" -type f -exec cat {} + > /dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

. "$(dirname "$0")/best_of_runs.sh"

run() {
    ours=$(bestOfRuns /dev/null freshReport "$out/report.txt" "$program" /stext "$out/report.txt" /nosaveload "$@")
    alone=$(bestOfRuns /dev/null freshReport "$out/report.txt" env CRUMBLEWICK_THREADS=1 "$program" /stext \
        "$out/report.txt" /nosaveload "$@")
}

echo "each line: speed, and speed over the first line's (above 1: faster than it)"
run /file "$bigFile"
rhashBig=$(bestOfRuns /dev/null rhash --md5 --sha1 --crc32 "$bigFile")
hashdeepBig=$(bestOfRuns /dev/null hashdeep -c md5,sha1 "$bigFile")
md5Limit=$(bestOfRuns /dev/null "$hashBench" --md5-only "$bigFile")
speedTable "one 1 GiB file" 1073.741824 MB/s "rhash=$rhashBig" "crumblewick=$ours" \
    "crumblewick-one-thread=$alone" "hashdeep=$hashdeepBig" "md5-only-limit=$md5Limit"
awk -v o="$ours" -v m="$md5Limit" 'BEGIN { printf "  crumblewick / md5-only-limit %5.2fx\n", m / o }'

run /folder "$mixedDir"
rhashMixed=$(bestOfRuns /dev/null rhash -r --md5 --sha1 --crc32 "$mixedDir")
hashdeepMixed=$(bestOfRuns /dev/null hashdeep -r -c md5,sha1 "$mixedDir")
speedTable "10,000 files of 1-16 KiB" 10000 files/s "rhash=$rhashMixed" "crumblewick=$ours" \
    "crumblewick-one-thread=$alone" "hashdeep=$hashdeepMixed"

run /folder "$emptyDir"
rhashEmpty=$(bestOfRuns /dev/null rhash -r --md5 --sha1 --crc32 "$emptyDir")
hashdeepEmpty=$(bestOfRuns /dev/null hashdeep -r -c md5,sha1 "$emptyDir")
speedTable "100,000 empty files" 100000 files/s "rhash=$rhashEmpty" "crumblewick=$ours" \
    "crumblewick-one-thread=$alone" "hashdeep=$hashdeepEmpty"

# Every tool must agree on the digests, and both ways of the program on
# every byte of the report.
"$program" /stab "$out/check.tab" /nosaveload /file "$bigFile"
ours=$(cut -f2,3,4 "$out/check.tab" | tr -d '\r')
theirs=$(rhash --printf '%{md5}\t%{sha1}\t%C\n' "$bigFile" | tr 'A-F' 'a-f')
[[ "$ours" == "$(printf '%s' "$theirs" | tr -d '\n')" ]] ||
    { echo "digests differ: $ours / $theirs" >&2; exit 1; }
for dir in "$mixedDir" "$emptyDir"; do
    "$program" /stab "$out/two.tab" /nosaveload /folder "$dir"
    CRUMBLEWICK_THREADS=1 "$program" /stab "$out/one.tab" /nosaveload /folder "$dir"
    cmp -s "$out/one.tab" "$out/two.tab" || { echo "reports differ for $dir" >&2; exit 1; }
done
echo "digests agree; both ways give the same reports"
