#!/usr/bin/env bash
# Rewrites the draw records: tests/golden/front_end_draws.txt (what every
# frame of the front end's two test walks asks the kit to draw and play) and
# tests/golden/draws/*.draws (the same for a few golden scripts' stages),
# one digest a frame.
#
#   scripts/regenerate-draw-records.sh
#
# Run it only when a change alters what the game shows or plays on purpose;
# the checks name the first frame that differs (the front end's also prints
# what it asked for). Commit the records in a commit of their own whose
# message says why. BUILD names the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON >/dev/null
fi
cmake --build "$build" -j4 --target generate_data golden_trace test_frontend test_flow >/dev/null
rm -f tests/golden/front_end_draws.txt
(cd "$build/tests" && MG_WRITE_FRONT_END_DRAWS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ./test_frontend --gtest_filter='DrawnFramesTest.*EveryFrameAsksForWhatItDidBefore' >/dev/null)
(cd "$build/tests" && MG_WRITE_DRAW_RECORDS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ./test_flow --gtest_filter='Scripts/DrawnStageFrames.*' >/dev/null)
git status --short -- tests/golden/front_end_draws.txt tests/golden/draws
