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
# A part that passes prints one line: how many tests passed, and the skipped
# ones by name. It passes only when every test it was dealt ran and passed or
# was skipped: a program that ends early, even with status 0 (a test calling
# exit), fails, naming the tests that never ran. A part that fails prints
# what failed and names every failing test with the command that repeats it
# alone: a failed check names its test, a crash or sanitizer report names the
# test that was running, and a report at the end of the process (a leak) is
# traced to its test by running the part's tests again, each in a process of
# its own.
#
# The part, with everything it started (servers, games, searches), is ended
# once it has run LIMIT seconds (default 600), naming the test that was
# running: a hung test fails its part rather than holding up the whole run.
# ctest's own limit for the part is set a little above LIMIT, as a backstop.
#
#   scripts/run-test-part.sh PROGRAM INDEX PARTS [LIMIT]
set -uo pipefail

program=$1 index=$2 parts=$3 limit=${4:-600}
name="$(basename "$program") part $((index + 1)) of $parts"
work=$(mktemp -d)
log=$work/log
deadline=$((SECONDS + limit))
child="" sleeper=""

# The process and every process under it, however they grouped themselves.
process_tree() {
    local level=$1 all=$1
    while [ -n "$level" ]; do
        level=$(ps -o pid= --ppid "$(echo $level | tr ' ' ',')" 2>/dev/null | tr -s ' \n' ' ')
        all="$all $level"
    done
    echo $all
}

# Ends the running program and all it started: stopped first, so none can
# start another while the rest are ended.
end_program() {
    [ -n "$child" ] || return 0
    local tree
    tree=$(process_tree "$child")
    kill -STOP $tree 2>/dev/null
    kill -KILL $tree 2>/dev/null
    wait "$child" 2>/dev/null
    child=""
}

trap 'end_program; [ -n "$sleeper" ] && kill -KILL "$sleeper" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Runs the program with the given arguments, its output in $log, for at most
# the seconds left before the deadline. Sets `status`, and `timed_out` when
# it was ended at the deadline. It stays in this script's process group, so
# whatever ends the group ends it too, and it takes an interrupt as it would
# in the foreground.
run_program() {
    timed_out=""
    local left=$((deadline - SECONDS)) ended=""
    if [ "$left" -le 0 ]; then
        : >"$log"
        status=124 timed_out=1
        return
    fi
    (
        trap - INT QUIT
        exec "$program" "$@"
    ) >"$log" 2>&1 </dev/null &
    child=$!
    sleep "$left" >/dev/null 2>&1 </dev/null &
    sleeper=$!
    wait -n -p ended "$child" "$sleeper"
    status=$?
    if [ "$ended" = "$child" ]; then
        child=""
        # (a signal it could trap would find it, just forked, still this
        # shell, and run this shell's traps)
        kill -KILL "$sleeper" 2>/dev/null
        wait "$sleeper" 2>/dev/null
    else
        timed_out=1
        status=124
        end_program
    fi
    sleeper=""
}

# What the log says about the tests: those that started, those that passed,
# were skipped or failed, and the one a crash, an exit or the limit cut short.
tests_marked() {
    awk -v mark="$1" 'index($0, mark) == 1 && $4 ~ /\./ { print $4 }' "$log" | sort -u
}
cut_short_test() {
    awk '
        /^\[ RUN      \] / { running = $4; next }
        /^\[       OK \] / || /^\[  FAILED  \] / || /^\[  SKIPPED \] / { running = "" }
        END { if (running != "") print running }
    ' "$log"
}

unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX GTEST_FILTER
run_program --gtest_list_tests
if [ "$status" -ne 0 ]; then
    cat "$log"
    if [ -n "$timed_out" ]; then
        echo "---- $name: timed out after $limit s listing its tests"
    else
        echo "---- $name: the program could not list its tests"
    fi
    exit 1
fi
cp "$log" "$work/list"
# A suite's line starts in the first column and ends its name with a dot; its
# tests follow, indented. A suite goes to a part in runs of four tests, its
# runs to successive parts: a small suite pays its set-up once, and a long
# one (the golden traces, the X-server cases) still spreads over the parts.
dealt=$(awk -v parts="$parts" -v index_="$index" '
    /^[A-Za-z_][A-Za-z0-9_\/]*\.( |$)/ { suite = $1; ++suites; tests = 0; next }
    /^  [A-Za-z_]/ && suite != "" {
        run = int(tests / 4); tests++
        if ((suites - 1 + run) % parts == index_) print suite $1
    }
' "$work/list")
if [ -z "$dealt" ]; then
    echo "$name: no test falls in this part"
    exit 0
fi
dealt_count=$(echo "$dealt" | wc -l)
shuffle=()
[ -n "${SHUFFLE_SEED:-}" ] && shuffle=(--gtest_shuffle --gtest_random_seed="$SHUFFLE_SEED")
run_program --gtest_filter="$(echo "$dealt" | paste -sd:)" "${shuffle[@]}"

passed=$(tests_marked '[       OK ] ')
skipped=$(tests_marked '[  SKIPPED ] ')
failed=$(grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+( |,|$)' "$log" | awk '{sub(/,$/, "", $4); print $4}' | sort -u)
cut_short=$(cut_short_test)
[ -n "$cut_short" ] && failed=$(printf '%s\n%s\n' "$failed" "$cut_short" | sed '/^$/d' | sort -u)
started=$(tests_marked '[ RUN      ] ')
never_ran=$(comm -23 <(echo "$dealt" | sort -u) <(echo "$started" | sed '/^$/d'))
count() { echo -n "$1" | grep -c .; }
tests() { [ "$1" -eq 1 ] && echo "1 test" || echo "$1 tests"; }
passed_count=$(count "$passed") skipped_count=$(count "$skipped")

if [ "$status" -eq 0 ] && [ -z "$failed" ] && [ -z "$never_ran" ] &&
    [ $((passed_count + skipped_count)) -eq "$dealt_count" ]; then
    line="$name: [  PASSED  ] $(tests "$passed_count")."
    [ "$skipped_count" -gt 0 ] && line="$line [  SKIPPED ] $(tests "$skipped_count"): $(echo "$skipped" | paste -sd, | sed 's/,/, /g')"
    echo "$line"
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

if [ -n "$timed_out" ]; then
    if [ -n "$cut_short" ]; then
        echo "---- $name: timed out after $limit s while running $cut_short"
    elif [ -n "$never_ran" ]; then
        echo "---- $name: timed out after $limit s between tests (a suite's set-up or tear-down)"
    else
        echo "---- $name: timed out after $limit s after its tests ended"
    fi
elif [ -n "$never_ran" ]; then
    echo "---- $name: the program ended (exit $status) with $((passed_count + skipped_count)) of its $(tests "$dealt_count") passed or skipped; $(count "$never_ran") never ran"
elif [ -z "$failed" ] && [ "$status" -eq 0 ]; then
    echo "---- $name: the program ended (exit 0) with $((passed_count + skipped_count)) of its $(tests "$dealt_count") passed or skipped"
elif [ -z "$failed" ] && [ "$status" -ne 0 ]; then
    # every test passed but the process failed at its end: find which test
    # the report belongs to, one process each, in the time the part has left
    echo "---- $name failed after its tests ended (exit $status); running each of its tests alone:"
    for test in $started; do
        run_program --gtest_filter="$test"
        if [ -n "$timed_out" ]; then
            echo "---- the part's $limit s ran out while running its tests alone, at $test"
            break
        fi
        if [ "$status" -ne 0 ]; then
            failed=$(printf '%s\n%s' "$failed" "$test" | sed '/^$/d')
            tail -40 "$log"
        fi
    done
    [ -z "$failed" ] && [ -z "$timed_out" ] &&
        echo "---- no test fails alone: the report comes from tests of this part run together"
fi

[ -z "$timed_out" ] && echo "---- $name failed (exit $status)"
for test in $failed; do
    echo "---- failed: $test    repeat: $program --gtest_filter=$test"
done
for test in $never_ran; do
    echo "---- never ran: $test"
done
echo "---- repeat the part: SHUFFLE_SEED=${SHUFFLE_SEED:-} $0 $program $index $parts $limit"
exit 1
