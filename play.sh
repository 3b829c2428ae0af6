#!/usr/bin/env bash
# Installs what is missing, builds, writes the placeholder data set if there
# is none, and starts the game (full screen unless Option/screen.dat asks for a window).
set -euo pipefail
cd "$(dirname "$0")"

# before an install and a build that may take long: a game that cannot
# open its window is better known at once
scripts/check-display.sh
scripts/install-deps.sh
if [ ! -x build/marlingrove ] || [ ! -x build/tools/generate_data ]; then
  # A cold build compiles some 450 files, about 10 minutes of processor time.
  echo "play.sh: building the game for the first time: about a minute and a half on 8 free cores, 5 on 2, 40 minutes or more on a busy machine."
fi
# a build folder made before keeps the generator it was made with, and is
# configured again only when its options differ: the build itself configures
# again when a CMakeLists.txt changes
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
scripts/configure-build.sh . build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target marlingrove generate_data

# A data set from an older generator is written anew; a real data set (one
# the generator did not mark as its own) is left alone.
scripts/place-placeholder-data.sh game build/tools/generate_data
cp build/marlingrove game/marlingrove
cd game
exec ./marlingrove
