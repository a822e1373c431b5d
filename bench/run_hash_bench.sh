#!/usr/bin/env bash
# Hashing throughput of the engine beside rhash on the same 1 GiB file, both read
# from a warm page cache, best of three runs each. Not part of the test run.
#
#   bench/run_hash_bench.sh [path/to/hash_bench]
#
# The data file is kept between runs in $CRUMBLEWICK_BENCH_DIR
# (default: ${TMPDIR:-/tmp}/crumblewick-bench).

set -euo pipefail

bench=${1:-build/native/bench/hash_bench}
dataDir=${CRUMBLEWICK_BENCH_DIR:-${TMPDIR:-/tmp}/crumblewick-bench}
dataFile=$dataDir/random-1GiB.bin
dataBytes=$((1024 * 1024 * 1024))
runs=3

if [[ ! -x $bench ]]; then
    echo "error: bench binary '$bench' not found; build the hash_bench target first" >&2
    exit 1
fi
if ! command -v rhash > /dev/null; then
    echo "error: rhash is not installed" >&2
    exit 1
fi

mkdir -p "$dataDir"
if [[ ! -f $dataFile ]] || [[ $(stat -c %s "$dataFile") -ne $dataBytes ]]; then
    echo "creating $dataFile ..." >&2
    head -c "$dataBytes" /dev/urandom > "$dataFile.partial"
    mv "$dataFile.partial" "$dataFile"
fi

# Twice, so the file is resident before the first timed run.
cat "$dataFile" > /dev/null
cat "$dataFile" > /dev/null

outDir=$(mktemp -d)
trap 'rm -rf "$outDir"' EXIT

. "$(dirname "$0")/best_of_runs.sh"

# MB/s with MB = 10^6 bytes.
megabytesPerSecond() {
    awk -v bytes="$dataBytes" -v ns="$1" 'BEGIN { printf "%.0f", bytes / 1e6 / (ns / 1e9) }'
}

# The last three fields of both outputs are crc32, md5 and sha1.
digestsOf() {
    awk '{ print tolower($(NF - 2) " " $(NF - 1) " " $NF) }' "$1"
}

oursNs=$(bestOfRuns "$outDir/ours.txt" "$bench" "$dataFile")
rhashNs=$(bestOfRuns "$outDir/rhash.txt" rhash --md5 --sha1 --crc32 "$dataFile")

ours=$(digestsOf "$outDir/ours.txt")
theirs=$(digestsOf "$outDir/rhash.txt")
if [[ $ours != "$theirs" ]]; then
    echo "error: digests differ" >&2
    echo "  hash_bench: $ours" >&2
    echo "  rhash:      $theirs" >&2
    exit 1
fi
echo "digests agree (crc32 md5 sha1): $ours"

oursRate=$(megabytesPerSecond "$oursNs")
rhashRate=$(megabytesPerSecond "$rhashNs")
echo "md5+sha1+crc32, 1 GiB, best of $runs:"
echo "  hash_bench  $oursRate MB/s"
echo "  rhash       $rhashRate MB/s"
awk -v a="$oursNs" -v b="$rhashNs" 'BEGIN { printf "  ratio       %.2f (hash_bench / rhash, higher is faster)\n", b / a }'

echo "crc32 alone, 4096-byte blocks:"
"$bench" --crc-only "$dataFile" 2>&1 > /dev/null | sed 's/^/  /'
