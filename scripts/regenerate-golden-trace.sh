#!/usr/bin/env bash
# Rewrites the golden traces in tests/golden/ from their input scripts, on the
# placeholder data set that the current generator makes.
#
#   scripts/regenerate-golden-trace.sh [SCRIPT...]   (default: every tests/golden/*.script)
#
# Run it only when a change alters what the game does on purpose, read the
# first frame that differs (the check names it), and commit the new traces in
# a commit of their own whose message says why they changed. A script whose
# run no longer reaches one of its goals keeps its old trace: the goal is
# named, the others are still rewritten, and the script exits 1 at the end;
# refit that script (tools/fit_golden_script) rather than let the trace lose
# the fight it is named for. BUILD names the build folder (default: build);
# DATA an already generated data set to run on (default: a fresh one);
# NO_BUILD=1 runs the tools as they are built.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
if [ "${NO_BUILD:-0}" != 1 ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON >/dev/null
    fi
    cmake --build "$build" -j4 --target generate_data golden_trace >/dev/null
fi

data=${DATA:-}
if [ -z "$data" ]; then
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    "$build/tools/generate_data" "$data"
fi

if [ $# -eq 0 ]; then
    set -- tests/golden/*.script
fi
missed_goal=3   # golden_trace's status for a run that misses a goal of its script
refused=()
for script in "$@"; do
    trace="${script%.script}.trace"
    status=0
    if [ -f "$trace" ]; then
        # the check's report names the first frame and field groups that change
        "$build/tools/golden_trace" --data "$data" "$script" --check "$trace" || status=$?
        if [ $status -eq 0 ]; then
            echo "unchanged: $trace"
            continue
        fi
    fi
    if [ $status -ne $missed_goal ]; then
        status=0
        "$build/tools/golden_trace" --data "$data" "$script" --write "$trace" || status=$?
    fi
    if [ $status -eq $missed_goal ]; then
        echo "refused: $trace: its run misses the goal named above; refit $script"
        refused+=("$script")
        continue
    fi
    [ $status -eq 0 ] || exit "$status"
    echo "rewritten: $trace"
done
if [ ${#refused[@]} -gt 0 ]; then
    echo "not rewritten, their goals missed: ${refused[*]}" >&2
    exit 1
fi
