#!/usr/bin/env bash
# Rewrites the golden traces in tests/golden/ from their input scripts, on the
# placeholder data set that the current generator makes.
#
#   scripts/regenerate-golden-trace.sh [SCRIPT...]   (default: every tests/golden/*.script)
#
# Run it only when a change alters what the game does on purpose, read the
# first frame that differs (the check names it), and commit the new traces in
# a commit of their own whose message says why they changed. BUILD names the
# build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON >/dev/null
fi
cmake --build "$build" -j4 --target generate_data golden_trace >/dev/null

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/tools/generate_data" "$data"

if [ $# -eq 0 ]; then
    set -- tests/golden/*.script
fi
for script in "$@"; do
    trace="${script%.script}.trace"
    # the check's report names the first frame and field groups that change
    if [ -f "$trace" ] && "$build/tools/golden_trace" --data "$data" "$script" --check "$trace"; then
        echo "unchanged: $trace"
        continue
    fi
    "$build/tools/golden_trace" --data "$data" "$script" --write "$trace"
    echo "rewritten: $trace"
done
