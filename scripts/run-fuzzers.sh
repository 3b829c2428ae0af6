#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (each with only the library its
# parser lives in, not the game, its tools or its tests) and runs each for a
# bounded time from its seed corpus, several side by side (JOBS, default: the
# number of cores); a crash, a sanitizer report or a compiler warning fails
# the run. With --build-only it builds them and runs none (test.sh builds
# them beside the game's builds and runs them after the tests).
#
#   scripts/run-fuzzers.sh [SECONDS | --build-only]   (default: 10 s each)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

if command -v ninja >/dev/null; then
  export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_FUZZ=ON \
  -DMG_WERROR=ON -DMG_TESTS=OFF -DMG_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzzers -j"${JOBS:-$(nproc)}"
[ "$seconds" = --build-only ] && exit 0

# the fuzzers run side by side, at most one a core, each from a copy of its seeds
jobs=${JOBS:-$(nproc)}
run_fuzzer() {
  local fuzzer=$1 name corpus seeds
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  seeds=fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  if "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 \
      "$corpus" 2> "build-fuzz/$name.log"; then
    echo 0 > "build-fuzz/$name.status"
  else
    echo 1 > "build-fuzz/$name.status"
  fi
  rm -rf "$corpus"
}

shopt -s nullglob
fuzzers=()
running=0
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  fuzzers+=("$fuzzer")
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "== $(basename "$fuzzer") for ${seconds}s"
  run_fuzzer "$fuzzer" &
  running=$((running + 1))
done
wait

failed=0
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  if [ "$(cat "build-fuzz/$name.status" 2>/dev/null)" != 0 ]; then
    echo "== $name failed:"
    tail -n 60 "build-fuzz/$name.log"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzzers: all passed"
