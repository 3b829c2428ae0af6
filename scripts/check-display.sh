#!/usr/bin/env bash
# Says, in the game's own words, when the environment names no display the
# game could open its window on: play.sh runs it before a build that may take
# long, so a player learns it first rather than when the game starts. It
# never fails: the build goes on, for a start where a display opens.
#
# An X display on this machine (":N") is there when its socket is; one on
# another (HOST:N) only a connection would tell, so it is taken to be there.
# A Wayland display named by a bare name is found in XDG_RUNTIME_DIR, which
# must be an absolute folder; one named by an absolute path is that socket.
# A run that names its video driver (SDL_VIDEODRIVER) chose it knowingly.
#
#   scripts/check-display.sh
set -uo pipefail

[ -n "${SDL_VIDEODRIVER:-}" ] && exit 0

x_display_there() {
    local number
    case "$1" in
        :*)
            number=${1#:}
            number=${number%%.*}
            [ -S "/tmp/.X11-unix/X$number" ]
            ;;
        "") return 1 ;;
        *) return 0 ;;
    esac
}

wayland_display_there() {
    case "$1" in
        "") return 1 ;;
        /*) [ -S "$1" ] ;;
        *)
            case "${XDG_RUNTIME_DIR:-}" in
                /*) [ -S "$XDG_RUNTIME_DIR/$1" ] ;;
                *) return 1 ;;
            esac
            ;;
    esac
}

if x_display_there "${DISPLAY:-}" || wayland_display_there "${WAYLAND_DISPLAY:-}"; then
    exit 0
fi

# the displays as the game names them in its own message
names=""
add() { names="${names:+$names, }$1"; }
if [ -n "${DISPLAY+set}" ]; then
    if [ -n "$DISPLAY" ]; then add "DISPLAY=$DISPLAY"; else add "DISPLAY is empty"; fi
fi
if [ -n "${WAYLAND_DISPLAY+set}" ]; then
    if [ -n "$WAYLAND_DISPLAY" ]; then add "WAYLAND_DISPLAY=$WAYLAND_DISPLAY"; else add "WAYLAND_DISPLAY is empty"; fi
    case "$WAYLAND_DISPLAY" in
        "" | /*) ;;
        *)
            case "${XDG_RUNTIME_DIR:-}" in
                /*) ;;
                "") add "XDG_RUNTIME_DIR is not set" ;;
                *) add "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR is no absolute folder" ;;
            esac
            ;;
    esac
fi
[ -n "$names" ] || names="DISPLAY is not set"
echo "play.sh: no display could be opened ($names): the game cannot start here; it is built and its data" \
     "written all the same, for a start where a display opens."
exit 0
