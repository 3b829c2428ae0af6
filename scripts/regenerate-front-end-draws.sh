#!/usr/bin/env bash
# Rewrites tests/golden/front_end_draws.txt: what every frame of the front
# end's two test walks asks the kit to draw and play, as one digest a frame.
#
#   scripts/regenerate-front-end-draws.sh
#
# Run it only when a change alters what the front end shows or plays on
# purpose; the check names the first frame that differs and prints what it
# asked for. Commit the record in a commit of its own whose message says
# why. BUILD names the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON >/dev/null
fi
cmake --build "$build" -j4 --target generate_data test_frontend >/dev/null
rm -f tests/golden/front_end_draws.txt
(cd "$build/tests" && MG_WRITE_FRONT_END_DRAWS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ./test_frontend --gtest_filter='DrawnFramesTest.*EveryFrameAsksForWhatItDidBefore' >/dev/null)
git diff --stat -- tests/golden/front_end_draws.txt
