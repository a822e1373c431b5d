#!/usr/bin/env bash
# The Windows program's command-line report under Wine, beside another build
# of it (say, one made before a change) on the same data in the same run:
# the data of bench/run_cli_bench.sh, warm cache, best of $RUNS (3) each,
# Wine's process start-up included for both. Also the program with
# CRUMBLEWICK_THREADS=1 (Wine hands the variable to the Windows process).
# Not part of the test run.
#
#   bench/run_wine_cli_bench.sh OTHER.exe [path/to/crumblewick.exe]
#
# Run bench/run_cli_bench.sh once first: it makes the data in
# $CRUMBLEWICK_BENCH_DIR (default: ${TMPDIR:-/tmp}/crumblewick-bench).

set -euo pipefail
cd "$(dirname "$0")/.."

other=${1:?usage: bench/run_wine_cli_bench.sh OTHER.exe [crumblewick.exe]}
program=${2:-build/win32/crumblewick.exe}
dataDir=${CRUMBLEWICK_BENCH_DIR:-${TMPDIR:-/tmp}/crumblewick-bench}
runs=${RUNS:-3}
for file in "$other" "$program" "$dataDir/random-1GiB.bin" "$dataDir/small-mixed-10000" \
    "$dataDir/empty-100000"; do
    [[ -e $file ]] || { echo "error: '$file' not found (run bench/run_cli_bench.sh first)" >&2; exit 1; }
done

. scripts/wine-env
wineserver -p 2> /dev/null || true
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Both programs run from copies in one folder, so neither finds a
# configuration or language file of the other.
cp "$program" "$out/new.exe"
cp "$other" "$out/other.exe"

. bench/best_of_runs.sh

windowsPath() { echo "Z:${1//\//\\}"; }

measure() {
    local label=$1 amount=$2 unit=$3 option=$4 path
    path=$(windowsPath "$5")
    local report
    report=$(windowsPath "$out/report.txt")
    local before now alone
    before=$(bestOfRuns /dev/null freshReport "$out/report.txt" wine "$out/other.exe" /stext "$report" /nosaveload "$option" "$path")
    now=$(bestOfRuns /dev/null freshReport "$out/report.txt" wine "$out/new.exe" /stext "$report" /nosaveload "$option" "$path")
    alone=$(bestOfRuns /dev/null freshReport "$out/report.txt" env CRUMBLEWICK_THREADS=1 wine "$out/new.exe" /stext "$report" \
        /nosaveload "$option" "$path")
    speedTable "$label" "$amount" "$unit" "other=$before" "crumblewick=$now" "crumblewick-one-thread=$alone"
}

echo "each line: speed, and speed over the first line's (above 1: faster than it)"
measure "one 1 GiB file" 1073.741824 MB/s /file "$dataDir/random-1GiB.bin"
measure "10,000 files of 1-16 KiB" 10000 files/s /folder "$dataDir/small-mixed-10000"
measure "100,000 empty files" 100000 files/s /folder "$dataDir/empty-100000"
