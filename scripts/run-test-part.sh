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
# A part that passes prints one line: how many tests passed, the skipped
# ones by name, and the processor time the part took. It passes only when
# every test it was dealt ran and passed or was skipped: a program that ends
# early, even with status 0 (a test calling exit), fails, naming the tests
# that never ran. A part that fails prints what failed and names every
# failing test with the command that repeats it alone: a failed check names
# its test, a crash or sanitizer report names the test that was running, and
# a report at the end of the process (a leak) is traced to its test by
# running the part's tests again, each in a process of its own.
#
# A hung test fails its part rather than holding up the whole run. The part,
# with everything it started (servers, games, searches), is ended, naming
# the test that was running, once that test has spent WORK seconds of
# processor time (default 600; the program and all it started, the children
# it has collected included, counted from when the test was first seen
# running), or once the part has for STUCK seconds on the clock (default
# 180) done no work (under a second of processor time) and been working or
# ready to work at none of the checks, or once the test has gone on for POLL
# seconds on the clock (default 600) and, at the checks of its last POLL
# seconds, its processes were working or ready to work at fewer than one in
# three. A process is working or ready to work when a thread of it is in
# state R (running, or waiting for a processor) or D (waiting for the disk):
# the tests' own waits go by the same rule (tests/support/process_work.h).
# A test that waits, looks, and waits again for what never comes works a
# little now and then, too little to reach WORK for an hour and too often to
# be without work. A test at work is ready to work at nearly every check
# however busy the machine is: there it waits for a processor, which
# counts. The program's time before, between and after its tests counts
# against WORK and POLL the same way.
# HEAVY names the few tests that may spend more, as words
# "Suite.Test=SECONDS" (the name may be a shell pattern), so that one long
# test does not lend its limit to every other test of its program. Both
# limits count what the part itself does, so a machine busy with other work
# slows a part down but never ends it: only a test that spins, or one that
# waits for what never comes, whether it looks now and then or not at all,
# reaches a limit. ctest's own limit for the
# part, on the clock, is a last backstop far past both.
#
# Stopped (Ctrl-C, SIGTERM, SIGHUP), it ends the program with all it
# started and removes its own folder, then exits with 128 and the signal's
# number.
#
# A passing part's line ends with the processor time it took, and, where a
# test was seen running at two of the checks (every 5 s) or more, the most
# one test was seen to spend between them: what the limits are measured
# against.
#
# With --alone it runs one test, named by the arguments' --gtest_filter, as
# ctest runs each test of a build with no parts, under the same limits (a
# HEAVY of "-" names none); asked to list the program's tests, it lets the
# program answer.
#
#   scripts/run-test-part.sh PROGRAM INDEX PARTS [WORK [STUCK [HEAVY [POLL]]]]
#   scripts/run-test-part.sh --alone WORK STUCK HEAVY POLL PROGRAM ARGUMENTS...
set -uo pipefail

alone=""
if [ "${1:-}" = --alone ]; then
    alone=1 work_limit=$2 stuck_limit=$3 heavy=$4 poll_limit=$5 program=$6
    [ "$heavy" = - ] && heavy=""
    shift 6
    for argument; do
        [ "$argument" = --gtest_list_tests ] && exec "$program" "$@"
    done
    alone_arguments=("$@") alone_test=""
    for argument; do
        case $argument in --gtest_filter=*) alone_test=${argument#--gtest_filter=} ;; esac
    done
    name="$(basename "$program") $alone_test"
else
    program=$1 index=$2 parts=$3 work_limit=${4:-600} stuck_limit=${5:-180} heavy=${6:-} poll_limit=${7:-600}
    name="$(basename "$program") part $((index + 1)) of $parts"
fi
# Without a folder of its own the part would write its log and list at the
# top of the file system.
if ! work=$(mktemp -d) || [ -z "$work" ] || [ ! -d "$work" ]; then
    echo "---- $name: cannot make a temporary folder (TMPDIR=${TMPDIR:-unset}); set TMPDIR to a folder that can be written" >&2
    exit 1
fi
log=$work/log
ticks_per_second=$(getconf CLK_TCK)
work_spent_ticks=0   # by the runs of the program before this one
# the most one test was seen to spend, and which
heaviest_ticks=0 heaviest_test=""

# The processor time, in seconds, the test may spend: its own from HEAVY,
# or WORK.
test_work_limit() {
    local word pattern
    if [ -n "$1" ]; then
        for word in $heavy; do
            pattern=${word%=*}
            # shellcheck disable=SC2053  # the name is a pattern
            if [[ $1 == $pattern ]]; then
                echo "${word##*=}"
                return
            fi
        done
    fi
    echo "$work_limit"
}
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

# The processes that carry the part's mark (MG_TEST_PART, which the script
# gives each program it runs), the program and all it started: one whose
# parent has ended is under no process the script knows, as a server is
# once Ctrl-C, sent to the whole group, has ended the test that started it.
marked_processes() {
    grep -lzxF "MG_TEST_PART=$work" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
}

# Ends the running program and all it started: stopped first, so none can
# start another while the rest are ended.
end_program() {
    local tree
    tree="$([ -n "$child" ] && process_tree "$child") $(marked_processes)"
    kill -STOP $tree 2>/dev/null
    kill -KILL $tree 2>/dev/null
    [ -n "$child" ] && wait "$child" 2>/dev/null
    child=""
}

# However the script ends, the program ends with it and its folder goes; a
# second stop (Ctrl-C pressed twice) must not cut that short.
trap 'trap "" INT TERM HUP; end_program; [ -n "$sleeper" ] && { kill -KILL "$sleeper"; wait "$sleeper"; } 2>/dev/null; rm -rf "$work"' EXIT
trap 'trap "" INT TERM HUP; exit 130' INT
trap 'trap "" INT TERM HUP; exit 143' TERM
trap 'trap "" INT TERM HUP; exit 129' HUP

# The processor time, in clock ticks, that the process and every process
# under it have spent, each with the children it has collected: the
# program's whole work so far, but for children it left to others to
# collect; then 1 when a thread of one of them is working or ready to work
# (in state R or D), else 0: a process whose work goes on in another thread
# while its first one waits for it is at work. One pass over the process
# table, a few milliseconds.
tree_work() {
    grep -H '' /proc/[0-9]*/stat /proc/[0-9]*/task/[0-9]*/stat 2>/dev/null | awk -v root="$1" '
        {
            # /proc/PID/stat or /proc/PID/task/TID/stat, a colon, the line
            colon = index($0, ":"); split(substr($0, 1, colon - 1), path, "/"); pid = path[3]
            rest = substr($0, colon + 1); sub(/^.*\) /, "", rest); split(rest, f, " ")
            if (path[4] == "task") {
                if (f[1] == "R" || f[1] == "D") thread_ready[pid] = 1
                next
            }
            children[f[2]] = children[f[2]] " " pid
            work[pid] = f[12] + f[13] + f[14] + f[15]
        }
        END {
            queue[1] = root; head = 1; tail = 1
            while (head <= tail) {
                pid = queue[head++]; total += work[pid]
                if (pid in thread_ready) ready = 1
                n = split(children[pid], under, " ")
                for (i = 1; i <= n; i++) queue[++tail] = under[i]
            }
            print total + 0, ready + 0
        }'
}

# Runs the program with the given arguments, its output in $log, until it
# ends or reaches a limit: the processor time of the test it is running (or
# of its time outside its tests), the part's time without work, or the
# test's time on the clock ready to run too seldom. Sets
# `status`, and `timed_out` (with `why`) when it was ended at a limit. It
# stays in this script's process group, so whatever ends the group ends it
# too, and it takes an interrupt as it would in the foreground. The shell
# that starts it writes what the program and all it collected spent as it
# ends (`times`).
run_program() {
    timed_out="" why=""
    local ended="" ticks=0 most=0 mark_ticks=0 mark_time=$SECONDS
    # what the program is doing as the log last showed it (a test's name, or
    # nothing between tests), since when, and what that may spend
    local doing="" doing_since=0 doing_seen=0 limit=$work_limit current
    # when it began, on the clock, and its checks of the last POLL seconds:
    # when each was made and whether the part was ready to run then
    local doing_clock=$SECONDS ready=0 ready_count checks_made
    local -a check_times=() check_ready=()
    rm -f "$work/times"
    (
        trap - INT QUIT
        MG_TEST_PART=$work "$program" "$@"
        ended_with=$?
        times >"$work/times"
        exit $ended_with
    ) >"$log" 2>&1 </dev/null &
    child=$!
    for (( ; ; )); do
        sleep 5 >/dev/null 2>&1 </dev/null &
        sleeper=$!
        wait -n -p ended "$child" "$sleeper"
        status=$?
        if [ "$ended" = "$child" ]; then
            child=""
            # (a signal it could trap would find it, just forked, still this
            # shell, and run this shell's traps)
            kill -KILL "$sleeper" 2>/dev/null
            wait "$sleeper" 2>/dev/null
            sleeper=""
            break
        fi
        sleeper=""
        read -r ticks ready < <(tree_work "$child")
        # a child handed on to another parent takes its time with it
        [ "$ticks" -gt "$most" ] && most=$ticks
        # a part that waits for a processor has not stopped: at the lowest
        # priority on a busy machine it may get next to none for minutes
        if [ "$ready" -eq 1 ] || [ $((most - mark_ticks)) -ge "$ticks_per_second" ]; then
            mark_ticks=$most mark_time=$SECONDS
        fi
        # GoogleTest writes each test's first line out as the test starts
        current=$(cut_short_test)
        if [ "$current" != "$doing" ]; then
            # what it spent between the first check that saw it and the
            # last: past that, the work may be the next tests'
            note_heaviest "$doing" $((doing_seen - doing_since))
            doing=$current doing_since=$most limit=$(test_work_limit "$current")
            doing_clock=$SECONDS check_times=() check_ready=()
        fi
        doing_seen=$most
        check_times+=("$SECONDS") check_ready+=("$ready")
        while [ $((SECONDS - check_times[0])) -gt "$poll_limit" ]; do
            check_times=("${check_times[@]:1}") check_ready=("${check_ready[@]:1}")
        done
        checks_made=${#check_times[@]} ready_count=0
        for ready in "${check_ready[@]}"; do ready_count=$((ready_count + ready)); done
        if [ $((most - doing_since)) -ge $((limit * ticks_per_second)) ]; then
            why="used up its $limit s of processor time"
        elif [ $((SECONDS - mark_time)) -ge "$stuck_limit" ]; then
            why="did no work for $stuck_limit s"
        elif [ $((SECONDS - doing_clock)) -ge "$poll_limit" ] && [ $((ready_count * 3)) -lt "$checks_made" ]; then
            why="did next to no work for $poll_limit s (ready to run at $ready_count of $checks_made checks)"
        else
            continue
        fi
        timed_out=1 status=124
        end_program
        break
    done
    [ -z "$timed_out" ] && note_heaviest "$doing" $((doing_seen - doing_since))
    # the children's user and system times, the second line of `times`
    local spent
    spent=$(awk 'NR == 2 {
        split($1, u, /[ms]/); split($2, s, /[ms]/)
        printf "%d", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * '"$ticks_per_second"' }' "$work/times" 2>/dev/null)
    [ -n "$spent" ] && [ "$spent" -gt "$most" ] && most=$spent
    work_spent_ticks=$((work_spent_ticks + most))
}

# A test (not the time between tests) seen spending more than any before.
note_heaviest() {
    if [ -n "$1" ] && [ "$2" -gt "$heaviest_ticks" ]; then
        heaviest_ticks=$2 heaviest_test=$1
    fi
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
if [ -n "$alone" ]; then
    if [ -z "$alone_test" ] || [[ $alone_test == *[:*?]* ]]; then
        echo "---- $name: --alone runs one test, named by --gtest_filter=Suite.Test" >&2
        exit 2
    fi
    dealt=$alone_test dealt_count=1
    run_program "${alone_arguments[@]}"
else
    run_program --gtest_list_tests
    if [ "$status" -ne 0 ]; then
        cat "$log"
        if [ -n "$timed_out" ]; then
            echo "---- $name: timed out: $why listing its tests"
        else
            echo "---- $name: the program could not list its tests"
        fi
        exit 1
    fi
    cp "$log" "$work/list"
    # A suite's line starts in the first column and ends its name with a dot;
    # its tests follow, indented. A suite goes to a part in runs of four
    # tests, its runs to successive parts: a small suite pays its set-up
    # once, and a long one (the golden traces, the X-server cases) still
    # spreads over the parts.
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
    # The filter goes in a flag file: a part of a large program names more
    # tests than the system takes in one argument.
    echo "--gtest_filter=$(echo "$dealt" | paste -sd:)" >"$work/flags"
    run_program --gtest_flagfile="$work/flags" "${shuffle[@]}"
fi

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
    # what the limits in tests/CMakeLists.txt are measured against
    seconds() { awk -v t="$1" -v hz="$ticks_per_second" 'BEGIN { printf "%.1f", t / hz }'; }
    heaviest=""
    [ -n "$heaviest_test" ] && heaviest="; $heaviest_test seen spending $(seconds "$heaviest_ticks") s"
    echo "$line ($(seconds "$work_spent_ticks") s of processor time$heaviest)"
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
        echo "---- $name: timed out: $why while running $cut_short"
    elif [ -n "$never_ran" ]; then
        echo "---- $name: timed out: $why between tests (a suite's set-up or tear-down)"
    else
        echo "---- $name: timed out: $why after its tests ended"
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
            echo "---- timed out: the part $why while running its tests alone, at $test"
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
[ -z "$alone" ] &&
    echo "---- repeat the part: SHUFFLE_SEED=${SHUFFLE_SEED:-} $0 $program $index $parts $work_limit $stuck_limit \"$heavy\" $poll_limit"
exit 1
