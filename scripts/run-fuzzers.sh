#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a bounded time
# from its seed corpus; a crash or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_FUZZ=ON \
  -DMG_TESTS=OFF -DMG_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"

shopt -s nullglob
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  seeds=fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "== $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 \
    "$corpus" 2> "build-fuzz/$name.log" || { tail -n 60 "build-fuzz/$name.log"; exit 1; }
  rm -rf "$corpus"
done
echo "fuzzers: all passed"
