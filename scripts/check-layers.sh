#!/usr/bin/env bash
# Holds the libraries' order: fails when a library includes a header of a
# library above it, or when game code includes the test hooks (only the kit's
# own services, which define them). The link does not hold the order: the
# libraries are static and linked into one program, so a call the wrong way
# resolves whenever the callee's object is in the link anyway. A call needs
# its callee's declaration, and the game's code takes every declaration from a
# header, so refusing the include refuses the call, inline code and shared
# records included. Every file is read in one pass of one program: a process
# per include took minutes of processor time before the build could begin.
set -euo pipefail
cd "$(dirname "$0")/.."

files() {
    git ls-files -z -- 'platform/*' 'archive/*' 'core/*' 'player/*' 'bullets/*' 'frontend/*' 'enemies/*' \
        'parts/*' 'bosses/*' 'flow/*' | grep -zE '\.(h|cpp)$'
}
# (xargs starts a second awk only for a list longer than one command takes)
files | xargs -0 -r awk '
    # a path level by level from the bottom; anything else lies above them all
    function level_of(path) {
        if (path ~ /^platform\//) return 0
        if (path ~ /^archive\//) return 1
        if (path ~ /^core\//) return 2
        if (path ~ /^player\//) return 3
        if (path ~ /^bullets\//) return 4
        if (path ~ /^frontend\//) return 5
        if (path ~ /^(enemies|parts|bosses)\//) return 6
        if (path ~ /^flow\//) return 7
        return 100
    }
    /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
        header = $0
        sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/, "", header)
        if (index(header, "\"") == 0) next
        header = substr(header, 1, index(header, "\"") - 1)
        # the kit'"'"'s services define the hooks; nothing else in the game may call them
        if (header ~ /^platform\/testing\// && FILENAME !~ /^platform\//) {
            print FILENAME " includes the test hooks " header > "/dev/stderr"
            status = 1
        }
        if (level_of(header) > level_of(FILENAME)) {
            print FILENAME " includes " header ", which lies above it" > "/dev/stderr"
            status = 1
        }
    }
    END { exit status }
' || exit 1
