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

# A test process costs more to start (the game's libraries, its tables) than
# most tests take, so ctest runs each program in MG_TEST_PARTS parts, a
# process each, not a process per test: a failing part names its failing
# tests and how to repeat each alone (scripts/run-test-part.sh); a test that
# spends its limit of processor time, or a part that does no work for
# minutes on end (tests/CMakeLists.txt), is ended, naming the test (a busy
# machine slows a part but never ends it), and one whose program ends before
# all its tests ran fails, naming those that never ran. Each part runs its
# tests in an order shuffled with one seed for the whole run, so no test may
# lean on what another left behind; a failure prints the seed, and
# SHUFFLE_SEED=N repeats that order.
export SHUFFLE_SEED=${SHUFFLE_SEED:-$(( $(date +%s) % 99999 + 1 ))}
# With the compiler cache warm a build is some 3,000 cached compiles and a
# few hundred links: make's own work around each step cost more than the
# steps, Ninja's costs little. A build folder made before keeps the generator
# it was made with.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
echo "tests shuffled with seed $SHUFFLE_SEED"
# The three builds (normal, sanitized, the fuzzers) go side by side, each
# configured in its own job: with the compiler cache warm a build is mostly
# linking, and one build's last few large links, each on a core of its own,
# would leave the others idle. The normal build's progress shows; the other
# two write logs, shown when they fail.
build_logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1
}
# -O1 keeps every sanitizer check and runs the whole-program tests several
# times faster than -O0; the programs run in parts here too (a sanitized
# process also costs a leak check at its end), with the sanitizers'
# settings in each part's environment (tests/CMakeLists.txt).
build_sanitized() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
        -DMG_WERROR=ON -DMG_SANITIZE=ON -DMG_BENCH=OFF -DMG_TEST_PARTS="${ASAN_TEST_PARTS:-8}" &&
    cmake --build build-asan -j"$jobs"
}
mkdir -p build-asan build-fuzz
build_logged build-asan/build.log build_sanitized &
sanitized_build=$!
build_logged build-fuzz/build.log scripts/run-fuzzers.sh --build-only &
fuzz_build=$!
built=0
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON -DMG_TEST_PARTS="${TEST_PARTS:-8}" >/dev/null &&
  cmake --build build -j"$jobs" || built=1
for b in "sanitized $sanitized_build build-asan/build.log" "fuzz $fuzz_build build-fuzz/build.log"; do
  read -r name pid log <<<"$b"
  if ! wait "$pid"; then
    echo "the $name build failed; its first errors, then its end ($log):" >&2
    grep -m 20 -E 'error|Error' "$log" >&2 || true
    tail -n 30 "$log" >&2
    built=1
  fi
done
[ "$built" -eq 0 ] || exit 1
# The encoder is for tests and tools; the game links only the decoder (a
# sound server's own libraries may still load an encoder at run time).
if readelf -d build/marlingrove | grep -q 'NEEDED.*vorbisenc'; then
  echo "the game binary links libvorbisenc" >&2
  exit 1
fi

# Both builds' parts run in one ctest, the longest first (their measured
# times, tests/part_times.txt): run one build after the other and each
# would end with its longest parts running alone on a few cores while the
# rest stood idle. The sanitized build's parts are named "sanitized.test_...".
mkdir -p build-tests
printf 'subdirs("%s" "%s")\n' "$PWD/build" "$PWD/build-asan" >build-tests/CTestTestfile.cmake
ctest --test-dir build-tests --output-on-failure -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
scripts/run-fuzzers.sh "${FUZZ_SECONDS:-10}"
