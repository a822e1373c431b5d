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
