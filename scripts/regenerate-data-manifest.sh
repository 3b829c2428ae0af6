#!/usr/bin/env bash
# Rewrites tests/golden/data_manifest.txt from the placeholder data set the
# current generator makes.
#
#   scripts/regenerate-data-manifest.sh
#
# Run it only when a change alters the data set on purpose, and commit the
# manifest in a commit of its own whose message says why. A change to the
# stage maps also moves the golden traces and kept runs recorded on them:
# check those first (scripts/regenerate-golden-trace.sh). BUILD names the
# build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON >/dev/null
fi
cmake --build "$build" -j4 --target generate_data test_tools >/dev/null
(cd "$build/tests" && MG_WRITE_DATA_MANIFEST=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ./test_tools --gtest_filter='DataManifest.TheGeneratedSetIsTheOneCommitted' >/dev/null)
git diff --stat -- tests/golden/data_manifest.txt
