#!/usr/bin/env bash
# Writes the placeholder data set into GAME (play.sh's game/) with GENERATOR
# (build/tools/generate_data) when GAME has no data set, or when the one it
# has is a placeholder set of another version. The generator marks what it
# writes: data/placeholder_version.txt and data_noenc/placeholder_version.txt
# carry its version (sets before version 23 marked data/ only, so an
# unmarked data_noenc/ beside one is taken for its own, as long as every
# file in it that the generator writes holds what the generator writes:
# no map has changed since, and one that differs is someone else's). A new
# set is
# written over the older one, file by file: the generator replaces each file
# it writes and no other, and nothing is removed here, so a file of anyone
# else's in data/ or data_noenc/ stays as it is. Nothing is written beside a
# data set packed as data.DXA, into a real loose one, or into an unmarked
# data_noenc/ with no data/ beside it or beside a data/ of version 23 on
# (play.sh stops and says so), nor anywhere when a marker holds no version.
# The generator marks a set with its version only once every file of it is
# written, and carries placeholder_unfinished.txt in both folders until
# then: a set it began and did not finish (stopped, a full disk, a failure)
# is written again, whatever version marks an older set left there.
#
#   scripts/place-placeholder-data.sh GAME GENERATOR
set -euo pipefail

game=$1 generator=$2
marker=placeholder_version.txt
unfinished=placeholder_unfinished.txt

# A scratch set (see holds_only_the_generators) goes on every way out, and a
# stop says it was one: a check cut short says nothing of whose the folder is.
# A second stop (Ctrl-C pressed twice) must not cut the removal short.
scratch=""
trap 'trap "" INT TERM HUP; if [ -n "$scratch" ]; then rm -rf "$scratch"; fi' EXIT
stopped() {
    trap '' INT TERM HUP
    echo "play.sh: the data step was stopped (signal $1); $game is as it was, or holds a set marked unfinished," \
         "which the next start writes again." >&2
    exit $((128 + $1))
}
trap 'stopped 2' INT
trap 'stopped 15' TERM
trap 'stopped 1' HUP

# What ended the generator, from its exit status: its own failure, which it
# has said, or a signal (a kill, the system out of memory), which says
# nothing. (A stop of the whole step is said by `stopped`.)
generator_failure() {
    if [ "$1" -gt 128 ]; then
        echo "was ended by signal $(($1 - 128)) (SIG$(kill -l "$1" 2>/dev/null || echo "?"))"
    else
        echo "failed (it said why above)"
    fi
}

if version=$("$generator" --version); then :; else
    echo "play.sh: the data generator $generator $(generator_failure $?) when asked its version." >&2
    exit 1
fi

# The generator, writing a set into FOLDER; a failure says so and ends the step.
write_set() {
    local status=0
    "$generator" "$1" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "play.sh: the data generator $(generator_failure "$status"); $1 holds no whole placeholder set." >&2
        exit 1
    fi
}

# The version a folder's marker carries; empty when it has none.
carried() { if [ -f "$1/$marker" ]; then tr -d '\r\n' <"$1/$marker"; fi; }

is_version() { [[ $1 =~ ^[0-9]{1,9}$ ]]; }

# A marker that holds no version (an edit, a broken copy) says nothing of
# whose the folder is; compared as a number it would fail the comparison,
# read as an older set's, and have the folder written over.
for folder in "$game/data" "$game/data_noenc"; do
    if { [ -e "$folder/$marker" ] || [ -L "$folder/$marker" ]; } &&
        ! is_version "$(tr -d '\r\n' <"$folder/$marker" 2>/dev/null)"; then
        echo "play.sh: $folder/$marker holds no data set version (a number), so play.sh cannot tell whether" \
             "$game holds the placeholder data set and leaves it all alone. Write the version back, or move the" \
             "file away if $folder is not the placeholder set's." >&2
        exit 1
    fi
done

# Whether every file in FOLDER (an unmarked data_noenc/) that the generator
# writes holds just what it writes: the set written into a folder of its
# own, and its data_noenc/ compared file by file.
holds_only_the_generators() {
    local status=0 file
    # named before it is made, so that a stop at any moment finds it: a
    # name mktemp had made and not yet told would be lost
    scratch=${TMPDIR:-/tmp}/marlingrove-data-check.$$.$RANDOM$RANDOM
    if ! mkdir -m 700 -- "$scratch"; then
        scratch=""
        echo "play.sh: cannot make a folder in ${TMPDIR:-/tmp} to check $1 in; set TMPDIR to a folder that can be" \
             "written" >&2
        exit 1
    fi
    write_set "$scratch" >/dev/null
    while IFS= read -r -d '' file; do
        file=${file#"$scratch/data_noenc/"}
        [ "$file" = "$marker" ] && continue
        if [ -e "$1/$file" ] || [ -L "$1/$file" ]; then
            cmp -s "$scratch/data_noenc/$file" "$1/$file" || { status=1; break; }
        fi
    done < <(find "$scratch/data_noenc" -type f -print0)
    rm -rf "$scratch"
    scratch=""
    return $status
}

# Whether the generator began a set in GAME and did not finish it.
left_unfinished() {
    local folder
    for folder in "$game/data" "$game/data_noenc"; do
        if [ -f "$folder/$unfinished" ]; then return 0; fi
    done
    return 1
}

mkdir -p "$game"
data_version=$(carried "$game/data")
if [ ! -e "$game/data.DXA" ] && left_unfinished; then
    echo "play.sh: the placeholder data set in $game/ was left unfinished (its writing stopped before every file" \
         "was written): writing it again (about 1200 files, a second or two)..."
    write_set "$game"
    exit 0
fi
if [ -e "$game/data.DXA" ]; then
    # the game reads the archive before any loose file, and the data_noenc/
    # beside it is the packed set's own: the generator would write over it
    if [ -n "$data_version" ]; then
        echo "play.sh: $game/data.DXA is a packed data set, which the game reads first: play.sh writes no placeholder" \
             "set beside it, and leaves the placeholder files of version $data_version in $game/data as they are."
    fi
    exit 0
elif [ -e "$game/data" ]; then
    # a real set, or the placeholder set of this version: nothing to do
    [ -n "$data_version" ] && [ "$data_version" != "$version" ] || exit 0
    if [ -e "$game/data_noenc" ] && [ -z "$(carried "$game/data_noenc")" ]; then
        if [ "$data_version" -ge 23 ] || ! holds_only_the_generators "$game/data_noenc"; then
            echo "play.sh: $game/data_noenc is not the placeholder data set's, though $game/data is: play.sh leaves" \
                 "both alone. Move $game/data_noenc away and start again to have the placeholder set written anew." >&2
            exit 1
        fi
    fi
elif [ -e "$game/data_noenc" ] && [ -z "$(carried "$game/data_noenc")" ]; then
    echo "play.sh: $game/data_noenc is there with no data/ or data.DXA beside it, and it is not the placeholder" \
         "data set's: play.sh leaves it alone. Put its data/ beside it, or move it away to have the placeholder" \
         "set written." >&2
    exit 1
fi
echo "play.sh: writing the placeholder data set into $game/ (about 1200 files, a second or two)..."
write_set "$game"
