#!/usr/bin/env bash
# Installs what is missing, builds, writes the placeholder data set if there
# is none, and starts the game (full screen unless Option/screen.dat asks for a window).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
if [ ! -x build/marlingrove ] || [ ! -x build/tools/generate_data ]; then
  # A cold build compiles some 450 files, about 10 minutes of processor time.
  echo "play.sh: building the game for the first time: about a minute and a half on 8 free cores, 5 on 2, up to half an hour on a busy machine."
  echo "play.sh: the build counts to 100% twice: the game, then the data generator..."
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target marlingrove generate_data

# A data set from an older generator is written anew; a real data set (one
# without the placeholder's version file) is left alone.
mkdir -p game
version_file=game/data/placeholder_version.txt
if { [ ! -e game/data ] && [ ! -e game/data.DXA ]; } ||
   { [ -f "$version_file" ] && [ "$(tr -d '\r\n' < "$version_file")" != "$(build/tools/generate_data --version)" ]; }; then
  rm -rf game/data game/data_noenc
  echo "play.sh: writing the placeholder data set into game/ (about 1200 files, a second or two)..."
  build/tools/generate_data game
fi
cp build/marlingrove game/marlingrove
cd game
exec ./marlingrove
