#!/usr/bin/env bash
# Runs one part of a test program in a single process, for the builds whose
# ctest runs programs in parts rather than a process per test
# (MG_TEST_PARTS): a process costs more to start (and under the sanitizers to
# leak-check at its end) than most tests take to run. A part is runs of a
# few tests of a suite, not GoogleTest's own sharding, which deals a suite's
# tests out one by one and so pays its set-up (the kit, the data set, a
# stage) in every part.
# With SHUFFLE_SEED set the part's tests run in the order that seed shuffles.
#
# A part that passes prints one line. A part that fails prints what failed and
# names every failing test with the command that repeats it alone: a failed
# check names its test, a crash or sanitizer report names the test that was
# running, and a report at the end of the process (a leak) is traced to its
# test by running the part's tests again, each in a process of its own.
#
#   scripts/run-test-part.sh PROGRAM INDEX PARTS
set -uo pipefail

program=$1 index=$2 parts=$3
name="$(basename "$program") part $((index + 1)) of $parts"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX GTEST_FILTER
if ! "$program" --gtest_list_tests >"$log" 2>&1; then
    cat "$log"
    echo "---- $name: the program could not list its tests"
    exit 1
fi
# A suite's line starts in the first column and ends its name with a dot; its
# tests follow, indented. A suite goes to a part in runs of four tests, its
# runs to successive parts: a small suite pays its set-up once, and a long
# one (the golden traces, the X-server cases) still spreads over the parts.
filter=$(awk -v parts="$parts" -v index_="$index" '
    /^[A-Za-z_][A-Za-z0-9_\/]*\.( |$)/ { suite = $1; ++suites; tests = 0; next }
    /^  [A-Za-z_]/ && suite != "" {
        run = int(tests / 4); tests++
        if ((suites - 1 + run) % parts == index_) printf "%s%s%s", (found++ ? ":" : ""), suite, $1
    }
' "$log")
if [ -z "$filter" ]; then
    echo "$name: no test falls in this part"
    exit 0
fi
shuffle=()
[ -n "${SHUFFLE_SEED:-}" ] && shuffle=(--gtest_shuffle --gtest_random_seed="$SHUFFLE_SEED")
"$program" --gtest_filter="$filter" "${shuffle[@]}" >"$log" 2>&1
status=$?
if [ "$status" -eq 0 ]; then
    echo "$name: $(grep -E '^\[  PASSED  \]' "$log" | tail -1)"
    exit 0
fi

# what a passing test printed is noise here; the rest (failures, a report,
# GoogleTest's closing list) is kept as printed
awk '
    /^\[ RUN      \] / { held = $0 "\n"; inside = 1; next }
    inside && /^\[       OK \] / { inside = 0; held = ""; next }
    inside { held = held $0 "\n"; if (/^\[  FAILED  \] /) { printf "%s", held; held = ""; inside = 0 } next }
    /^\[----------\]/ || /^$/ { next }
    { print }
    END { printf "%s", held }
' "$log"

# a test that started and neither passed nor failed is the one a crash or a
# sanitizer report cut short; the part's later tests did not run
failed=$(grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+( |,|$)' "$log" | awk '{sub(/,$/, "", $4); print $4}' | sort -u)
cut_short=$(awk '
    /^\[ RUN      \] / { running = $4; next }
    /^\[       OK \] / || /^\[  FAILED  \] / { running = "" }
    END { if (running != "") print running }
' "$log")
[ -n "$cut_short" ] && failed=$(printf '%s\n%s\n' "$failed" "$cut_short" | sed '/^$/d' | sort -u)

if [ -z "$failed" ]; then
    # every test passed but the process failed at its end: find which test
    # the report belongs to, one process each
    echo "---- $name failed after its tests ended (exit $status); running each of its tests alone:"
    tests=$(awk '/^\[ RUN      \] / { print $4 }' "$log")
    for test in $tests; do
        if ! "$program" --gtest_filter="$test" >"$log" 2>&1; then
            failed=$(printf '%s\n%s' "$failed" "$test" | sed '/^$/d')
            tail -40 "$log"
        fi
    done
    [ -z "$failed" ] && echo "---- no test fails alone: the report comes from tests of this part run together"
fi

echo "---- $name failed (exit $status)"
for test in $failed; do
    echo "---- failed: $test    repeat: $program --gtest_filter=$test"
done
echo "---- repeat the part: SHUFFLE_SEED=${SHUFFLE_SEED:-} $0 $program $index $parts"
exit 1
