# Sourced by the benchmark scripts. Runs a command $runs times (3 unless
# set), standard output to $1 (a file, or /dev/null); prints the fastest wall
# time in nanoseconds, process start-up included, so every tool is timed the
# same way. A failing run stops the benchmark with the command's errors.
bestOfRuns() {
    local outFile=$1
    shift
    local best=0 run start elapsed errors
    errors=$(mktemp)
    for ((run = 0; run < ${runs:-3}; ++run)); do
        start=$(date +%s%N)
        if ! "$@" > "$outFile" 2> "$errors"; then
            echo "error: '$*' failed:" >&2
            cat "$errors" >&2
            rm -f "$errors"
            return 1
        fi
        elapsed=$(($(date +%s%N) - start))
        if ((best == 0 || elapsed < best)); then
            best=$elapsed
        fi
    done
    rm -f "$errors"
    echo "$best"
}

# Runs a command after removing $1, so each run writes its report anew, as a
# first report is (over an existing one the program first checks the listed
# files against it).
freshReport() {
    rm -f "$1"
    shift
    "$@"
}

# Prints a label, then one line a tool: its speed for `amount` units and its
# speed over the first tool's. Arguments: label, amount, unit, then
# name=nanoseconds pairs, the first one the base.
speedTable() {
    local label=$1 amount=$2 unit=$3
    shift 3
    echo "$label"
    local base=${1#*=} pair
    for pair in "$@"; do
        awk -v n="${pair%%=*}" -v t="${pair#*=}" -v b="$base" -v a="$amount" -v u="$unit" 'BEGIN {
            printf "  %-26s %10.1f %-7s %5.2fx\n", n, a / (t / 1e9), u, b / t }'
    done
}
