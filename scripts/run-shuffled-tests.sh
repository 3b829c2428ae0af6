#!/usr/bin/env bash
# Runs every test program of a build whole, in one process each, with its
# tests in a random order, so a test that leans on what an earlier one left
# behind fails here (ctest runs each test in a process of its own and never
# sees that). The programs run side by side; a failing one's log is printed
# with the seed that reproduces it.
#
#   scripts/run-shuffled-tests.sh [BUILD_FOLDER] [SEED]   (default: build, a seed from the clock)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
seed=${2:-$(( $(date +%s) % 99999 + 1 ))}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
pids=()
names=()
for program in "$build"/tests/test_*; do
    [ -x "$program" ] && [ -f "$program" ] || continue
    name=$(basename "$program")
    "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        failed=1
        echo "---- ${names[$i]} failed in shuffled order (seed $seed):"
        grep -E '^\[  FAILED  \]|Failure' -A4 "$logs/${names[$i]}.log" | head -60
        echo "---- rerun: $build/tests/${names[$i]} --gtest_shuffle --gtest_random_seed=$seed"
    fi
done
if [ "$failed" -eq 0 ]; then
    echo "shuffled test programs passed (seed $seed): ${names[*]}"
fi
exit "$failed"
