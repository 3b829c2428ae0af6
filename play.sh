#!/usr/bin/env bash
# Installs what is missing, builds, writes the placeholder data set if there
# is none, and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target marlingrove generate_data

mkdir -p game
if [ ! -e game/data ] && [ ! -e game/data.DXA ]; then
  build/tools/generate_data game
fi
cp build/marlingrove game/marlingrove
cd game
exec ./marlingrove
