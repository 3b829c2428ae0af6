#!/usr/bin/env bash
# Finds the kept whole runs of tests/golden/replays/ again on the placeholder
# data set that the current generator makes, and rewrites each with its
# expected end:
#
#   scripts/regenerate-kept-replays.sh [main] [extra] [ultra]   (default: all three)
#   scripts/regenerate-kept-replays.sh --expect-only [main] [extra] [ultra]
#
# Each run is searched for by tools/find_winning_run, which plays the real
# title, screens and stages on the keys alone and keeps the file the game's
# recorder saved; check_replay then plays that file back and writes what it
# saw (frames, score, every stage's end digest) as NAME.expect, and the
# playback's stage ends must be those the live run saw. The search takes a
# long while on every core: run it only when a change alters what the game
# does on purpose (the kept replays' test names the first stage that
# differs), and commit the new files in a commit of their own that says why.
# BUILD names the build folder (default: build); SEED varies the search.
#
# --expect-only searches nothing and keeps every .rpy as it is: it plays each
# kept run back and rewrites only its NAME.expect, for a change to what the
# stage-end digest covers rather than to play. It refuses (and keeps the old
# file) when the playback's frames, score, unread entries or any stage's
# ID, frame, generator state, score or live record counts differ from the
# kept expectation's:
# then play has changed, and the run must be searched again.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON >/dev/null
fi
expect_only=0
if [ "${1:-}" = --expect-only ]; then
    expect_only=1
    shift
fi
cmake --build "$build" -j"$(nproc)" --target generate_data find_winning_run check_replay >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/generate_data" "$work/set" >/dev/null

kept=tests/golden/replays
mkdir -p "$kept"
if [ $# -eq 0 ]; then
    set -- main extra ultra
fi

# An expectation's lines with the digests taken out: what the run played
# (frames, score, unread entries; each stage's ID, frame, generator state,
# score and live records of each pool), which a new digest must leave as it
# was.
played_part() {
    grep -v '^#' "$1" | awk '$1 == "stage" {
        line = $1 " " $2 " " $3 " " $4 " " $7
        for (i = 9; i <= 15; ++i) { split($i, pool, ":"); line = line " " pool[1] }
        print line; next
    } { print }'
}

if [ $expect_only = 1 ]; then
    refused=()
    for goal in "$@"; do
        case $goal in main|extra|ultra) ;; *) echo "unknown run: $goal" >&2; exit 2 ;; esac
        "$build/tools/check_replay" --data "$work/set" --write-expect "$work/$goal.expect" "$kept/$goal.rpy" >/dev/null
        if ! diff <(played_part "$kept/$goal.expect") <(played_part "$work/$goal.expect") >&2; then
            echo "refused: $goal: the kept run plays differently now (above); search it again" >&2
            refused+=("$goal")
            continue
        fi
        { echo "# rewritten only on purpose by scripts/regenerate-kept-replays.sh $goal"; cat "$work/$goal.expect"; } \
            > "$kept/$goal.expect"
        echo "rewritten: $kept/$goal.expect"
    done
    [ ${#refused[@]} -eq 0 ] || exit 1
    exit 0
fi
for goal in "$@"; do
    case $goal in main|extra|ultra) ;; *) echo "unknown run: $goal" >&2; exit 2 ;; esac
    echo "== $goal"
    start=$(date +%s)
    # the ULTRA run is kept through area 1's boss: from stage 5 the hands let go
    extra_arguments=()
    [ "$goal" = ultra ] && extra_arguments=(--stop-at 5)
    "$build/tools/find_winning_run" --data "$work/set" --seed "${SEED:-1}" "${extra_arguments[@]}" "$goal" "$work/$goal.rpy"
    echo "searched for $(( $(date +%s) - start )) s"
    "$build/tools/check_replay" --data "$work/set" --write-expect "$work/$goal.expect" "$work/$goal.rpy"
    # the playback must end each stage as the live run did; a main run's
    # playback stops before the ending stage, so its last stage leaves for
    # the title, not the ending (its stage group, the fifth column, differs)
    last_stage_group='{ print }'
    [ "$goal" = main ] && last_stage_group='{ lines[NR] = $0 } END { for (i = 1; i <= NR; ++i) { if (i == NR) { $0 = lines[i]; $5 = "-"; print } else print lines[i] } }'
    played=$(grep '^stage ' "$work/$goal.expect" | awk "$last_stage_group")
    live=$(grep '^stage ' "$work/$goal.rpy.live" | head -n "$(printf '%s\n' "$played" | wc -l)" | awk "$last_stage_group")
    if [ "$played" != "$live" ]; then
        echo "the playback of the $goal run differs from the live run:" >&2
        diff <(printf '%s\n' "$live") <(printf '%s\n' "$played") >&2 || true
        exit 1
    fi
    cp "$work/$goal.rpy" "$kept/$goal.rpy"
    { echo "# rewritten only on purpose by scripts/regenerate-kept-replays.sh $goal"; cat "$work/$goal.expect"; } \
        > "$kept/$goal.expect"
done
