#!/usr/bin/env bash
# The window's start-up load of 10,000 small files, beside the Windows
# program's command-line report of the same files, both under Wine in the
# same run (three runs each). Needs the win32 build and a display (Xvfb is
# started when DISPLAY is unset).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/win32
[ -x "$build/crumblewick.exe" ] || { echo "build the win32 preset first" >&2; exit 1; }
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    display=:$((100 + RANDOM % 800))
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
mkdir "$work/files"
python3 - "$work/files" <<'PY'
import os, sys
for i in range(10000):
    with open(os.path.join(sys.argv[1], "f%05d.txt" % i), "w") as out:
        out.write("file %d\n" % i * 20)
PY
wine_path() { echo "Z:${1//\//\\}"; }
scripts/wine-run "$build/tests/e2e/window_e2e_tests.exe" --bench "$(wine_path "$(pwd)/$build/crumblewick.exe")" \
    "$(wine_path "$work/files")" "$(wine_path "$work/times.txt")" "${RUNS:-3}" </dev/null >/dev/null 2>&1
cat "$work/times.txt"
