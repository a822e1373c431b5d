#!/usr/bin/env bash
# Load-run throughput in files/s: FileList::reload over a folder of 10,000
# small files and over one of 100,000 empty files, beside
# `rhash -r --md5 --sha1 --crc32` on the same folders in the same run, best
# of three runs each, process start-up included for both. Not part of the
# test run.
#
#   bench/run_reload_bench.sh [path/to/reload_bench]
#
# The folders are kept between runs in $CRUMBLEWICK_BENCH_DIR
# (default: ${TMPDIR:-/tmp}/crumblewick-bench).

set -euo pipefail

bench=${1:-build/native/bench/reload_bench}
dataDir=${CRUMBLEWICK_BENCH_DIR:-${TMPDIR:-/tmp}/crumblewick-bench}
runs=3

if [[ ! -x $bench ]]; then
    echo "error: bench binary '$bench' not found; build the reload_bench target first" >&2
    exit 1
fi
if ! command -v rhash > /dev/null; then
    echo "error: rhash is not installed" >&2
    exit 1
fi

# name, file count, file size
folders=("small-10000 10000 1024" "empty-100000 100000 0")

mkdir -p "$dataDir"
for entry in "${folders[@]}"; do
    read -r name count size <<< "$entry"
    folder=$dataDir/$name
    if [[ ! -d $folder ]] || [[ $(find "$folder" -type f | wc -l) -ne $count ]]; then
        echo "creating $folder ..." >&2
        rm -rf "$folder"
        "$bench" --make "$folder" "$count" "$size"
    fi
done

. "$(dirname "$0")/best_of_runs.sh"

filesPerSecond() {
    awk -v files="$1" -v ns="$2" 'BEGIN { printf "%.0f", files / (ns / 1e9) }'
}

for entry in "${folders[@]}"; do
    read -r name count size <<< "$entry"
    folder=$dataDir/$name
    listed=$("$bench" "$folder" 2> /dev/null)
    if [[ $listed -ne $count ]]; then
        echo "error: reload listed $listed of $count files in $folder" >&2
        exit 1
    fi
    # Warm the directory and inode caches for both tools alike.
    rhash -r --crc32 "$folder" > /dev/null
    oursNs=$(bestOfRuns /dev/null "$bench" "$folder")
    rhashNs=$(bestOfRuns /dev/null rhash -r --md5 --sha1 --crc32 "$folder")
    echo "$name ($count files of $size bytes), best of $runs:"
    echo "  reload  $(filesPerSecond "$count" "$oursNs") files/s"
    echo "  rhash   $(filesPerSecond "$count" "$rhashNs") files/s"
done

echo "identical groups:"
"$bench" --mark 100000 | sed 's/^/  /'
