#!/usr/bin/env bash
# Runs every test program of a build again with its tests in a random order,
# so a test that leans on what an earlier one left behind fails here. ./test.sh
# no longer needs it (its ctest runs the programs in shuffled parts itself);
# it is for a build configured without MG_TEST_PARTS, where ctest runs each
# test in a process of its own and never sees such a lean. Each program
# is cut into SHUFFLE_SHARDS parts by GoogleTest's own sharding (default 4);
# a part runs in one process, its tests shuffled. The parts run side by side,
# at most JOBS at a time (default: the number of cores), the programs with the
# most tests first, so the largest program is no longer the long pole. A
# failing part's log is printed with the command that repeats it.
#
#   scripts/run-shuffled-tests.sh [BUILD_FOLDER] [SEED]   (default: build, a seed from the clock)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
seed=${2:-$(( $(date +%s) % 99999 + 1 ))}
shards=${SHUFFLE_SHARDS:-4}
jobs=${JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# "TESTS PROGRAM" lines, largest first
for program in "$build"/tests/test_*; do
    [ -x "$program" ] && [ -f "$program" ] || continue
    echo "$("$program" --gtest_list_tests | grep -c '^  ') $program"
done | sort -rn >"$logs/programs"

run_part() {
    local program=$1 shard=$2 name
    name=$(basename "$program").$shard
    if GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1; then
        echo 0 >"$logs/$name.status"
    else
        echo 1 >"$logs/$name.status"
    fi
}

running=0
names=()
while read -r _ program; do
    for ((shard = 0; shard < shards; shard++)); do
        if [ "$running" -ge "$jobs" ]; then
            wait -n || true
            running=$((running - 1))
        fi
        run_part "$program" "$shard" &
        running=$((running + 1))
        names+=("$program $shard")
    done
done <"$logs/programs"
wait

failed=0
for entry in "${names[@]}"; do
    read -r program shard <<<"$entry"
    name=$(basename "$program").$shard
    if [ "$(cat "$logs/$name.status" 2>/dev/null)" != 0 ]; then
        failed=1
        echo "---- $(basename "$program") part $shard of $shards failed in shuffled order (seed $seed):"
        grep -E '^\[  FAILED  \]|Failure' -A4 "$logs/$name.log" | head -60
        echo "---- rerun: GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard $program --gtest_shuffle --gtest_random_seed=$seed"
    fi
done
if [ "$failed" -eq 0 ]; then
    echo "shuffled test programs passed (seed $seed, $shards parts each): $(awk '{print $2}' "$logs/programs" | xargs -n1 basename | tr '\n' ' ')"
fi
exit "$failed"
