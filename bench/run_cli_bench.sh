#!/usr/bin/env bash
# The native command-line report beside rhash making the same three digests,
# in one run: one 1 GiB file and a folder of 10,000 small files, warm cache,
# best of three each, process start-up and report writing included for both.
# Not part of the test run.
#
#   bench/run_cli_bench.sh [path/to/crumblewick]
#
# Data is kept in $CRUMBLEWICK_BENCH_DIR (default: ${TMPDIR:-/tmp}/crumblewick-bench);
# the small-file folder is made by bench/run_reload_bench.sh's generator when
# build/native/bench/reload_bench exists, otherwise here.

set -euo pipefail

program=${1:-build/native/crumblewick}
dataDir=${CRUMBLEWICK_BENCH_DIR:-${TMPDIR:-/tmp}/crumblewick-bench}
bigFile=$dataDir/random-1GiB.bin
smallDir=$dataDir/small-10000
runs=3

[[ -x $program ]] || { echo "error: '$program' not found; run scripts/run first" >&2; exit 1; }
command -v rhash > /dev/null || { echo "error: rhash is not installed" >&2; exit 1; }

mkdir -p "$dataDir"
if [[ ! -f $bigFile ]] || [[ $(stat -c %s "$bigFile") -ne $((1024 * 1024 * 1024)) ]]; then
    echo "creating $bigFile ..." >&2
    head -c 1G /dev/urandom > "$bigFile.partial" && mv "$bigFile.partial" "$bigFile"
fi
if [[ ! -d $smallDir ]] || [[ $(find "$smallDir" -type f | wc -l) -ne 10000 ]]; then
    echo "creating $smallDir ..." >&2
    rm -rf "$smallDir" && mkdir -p "$smallDir"
    for ((i = 0; i < 10000; ++i)); do head -c 1024 /dev/urandom > "$smallDir/f$i.bin"; done
fi
cat "$bigFile" > /dev/null
find "$smallDir" -type f -exec cat {} + > /dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

. "$(dirname "$0")/best_of_runs.sh"

report() {
    local label=$1 ours=$2 theirs=$3 unit=$4 amount=$5
    awk -v l="$label" -v o="$ours" -v t="$theirs" -v u="$unit" -v a="$amount" 'BEGIN {
        printf "%s\n  crumblewick %10.1f %s\n  rhash       %10.1f %s\n  ratio       %10.2f (higher is faster)\n",
            l, a / (o / 1e9), u, a / (t / 1e9), u, t / o }'
}

big=$(bestOfRuns /dev/null "$program" /stext "$out/big.txt" /nosaveload /file "$bigFile")
bigRhash=$(bestOfRuns /dev/null rhash --md5 --sha1 --crc32 "$bigFile")
report "one 1 GiB file" "$big" "$bigRhash" "MB/s" 1073.741824

small=$(bestOfRuns /dev/null "$program" /stext "$out/small.txt" /nosaveload /folder "$smallDir")
smallRhash=$(bestOfRuns /dev/null rhash -r --md5 --sha1 --crc32 "$smallDir")
report "10,000 files of 1 KiB" "$small" "$smallRhash" "files/s" 10000

# Both tools must agree on the digests.
"$program" /stab "$out/check.tab" /nosaveload /file "$bigFile"
ours=$(cut -f2,3,4 "$out/check.tab" | tr -d '\r')
theirs=$(rhash --printf '%{md5}\t%{sha1}\t%C\n' "$bigFile" | tr 'A-F' 'a-f')
[[ "$ours" == "$(printf '%s' "$theirs" | tr -d '\n')" ]] && echo "digests agree" ||
    { echo "digests differ: $ours / $theirs" >&2; exit 1; }
