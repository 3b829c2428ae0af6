#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzzer for a few seconds. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/check-platform-boundary.sh
scripts/check-layers.sh

# No display and no sound device are needed: the tests run the game headless.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
# The encoder is for tests and tools; the game links only the decoder (a
# sound server's own libraries may still load an encoder at run time).
if readelf -d build/marlingrove | grep -q 'NEEDED.*vorbisenc'; then
  echo "the game binary links libvorbisenc" >&2
  exit 1
fi
ctest --test-dir build --output-on-failure -j"$jobs"
# each test program again in one process, its tests shuffled with a seed
# from the clock: no test may lean on what another left behind. A failure
# prints its seed; SHUFFLE_SEED=N repeats that order.
scripts/run-shuffled-tests.sh build ${SHUFFLE_SEED:+"$SHUFFLE_SEED"}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
# -O1 keeps every sanitizer check and runs the whole-program tests several
# times faster than -O0. A sanitized process costs more to start and to
# leak-check at its end than most tests take, so ctest runs each program here
# in MG_TEST_PARTS parts, a process each, not a process per test; a failing
# part names its failing tests and how to repeat each (scripts/run-test-part.sh).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
      -DMG_WERROR=ON -DMG_SANITIZE=ON -DMG_BENCH=OFF -DMG_TEST_PARTS="${ASAN_TEST_PARTS:-8}" >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

scripts/run-fuzzers.sh "${FUZZ_SECONDS:-10}"
