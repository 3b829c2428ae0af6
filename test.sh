#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzzer for a few seconds. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")"

# A stop (Ctrl-C, SIGTERM, SIGHUP) ends the whole run within seconds, and
# however the run ends it leaves no process and no file behind. The run
# works in a temporary folder of its own, removed at its end, and every
# program it starts carries that folder's name in MG_TEST_RUN: a server, or
# a search's forks, may leave this shell's process group and tree, but not
# their environment.
run_folder=""
# Every process of the run but this shell: those that carry its mark, and
# this shell's own subshells, which do not (the mark was set after this
# shell started). The search carries no mark, and neither it nor the
# subshells it runs in (a $(...) around it) are among those it finds.
run_processes() {
  (
    export -n MG_TEST_RUN
    search=$BASHPID
    {
      grep -lzxF "MG_TEST_RUN=$MG_TEST_RUN" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
      ps -e -o pid= -o ppid= -o stat= | awk -v top=$$ -v search="$search" '
        { parent[$1] = $2; if ($3 !~ /^Z/) living[$1] = 1 }
        END {
          for (up = search; up in parent && up != top; up = parent[up]) searching[up] = 1
          for (pid in living) {
            up = pid
            while (up in parent && up != top && !(up in searching)) up = parent[up]
            if (up == top && pid != top) print pid
          }
        }'
    } | sort -u
  )
}
# Ends every process of the run. Each is stopped first, round after round
# until a round finds none new, so that none starts another (ctest a part,
# a part a test) while the rest are ended. A build ended part way is taken
# up again by the next: Ninja records an output only once its command has
# ended. Sets ended_count to how many it ended; run in this shell, whose
# jobs it collects.
end_run_processes() {
  local found pid ended=" "
  ended_count=0
  while :; do
    found=""
    for pid in $(run_processes); do
      [[ $ended == *" $pid "* ]] || found="$found $pid"
    done
    [ -n "$found" ] || break
    # shellcheck disable=SC2086  # a list of process ids
    kill -STOP $found 2>/dev/null || true
    ended="$ended${found# } "
    for pid in $found; do ended_count=$((ended_count + 1)); done
  done
  # shellcheck disable=SC2086
  [ "$ended_count" -eq 0 ] || kill -KILL $ended 2>/dev/null || true
  wait
}
# Ends every process of the run and removes its folder, a second Ctrl-C
# (or any stop) notwithstanding. (The shell's word on each job of its own
# that was killed, which it gives at its next command, is noise here.)
clean_up_run() {
  trap '' INT TERM HUP
  exec 3>&2 2>/dev/null
  end_run_processes
  [ -z "$run_folder" ] || rm -rf "$run_folder"
  exec 2>&3 3>&-
}
end_run() {
  clean_up_run
  [ "$ended_count" -eq 0 ] ||
    echo "test.sh: $ended_count processes of the run were still running at its end; they were ended" >&2
}
stop_run() {
  trap - EXIT
  clean_up_run
  echo "test.sh: stopped by SIG$1: every process of the run is ended, its temporary files removed" >&2
  exit $((128 + $2))
}
trap end_run EXIT
trap 'stop_run INT 2' INT
trap 'stop_run TERM 15' TERM
trap 'stop_run HUP 1' HUP
if ! run_folder=$(mktemp -d "${TMPDIR:-/tmp}/marlingrove-test.XXXXXX"); then
  echo "test.sh: cannot make a folder in ${TMPDIR:-/tmp}; set TMPDIR to a folder that can be written" >&2
  exit 1
fi
export TMPDIR=$run_folder MG_TEST_RUN=$run_folder
# The shell runs a trap only once its foreground command has ended: each
# step runs in the background, waited for, so that a stop is taken at once.
# It takes Ctrl-C as it would in the foreground (a background job would
# ignore it).
in_background() {
  ( trap - INT QUIT; "$@" ) &
}
step() {
  in_background "$@"
  wait $!
}

# (in the foreground: a package manager killed part way leaves the system's
# packages half installed; a stop then comes once it has ended)
scripts/install-deps.sh
step scripts/check-platform-boundary.sh
step scripts/check-layers.sh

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
in_background build_logged build-asan/build.log build_sanitized
sanitized_build=$!
in_background build_logged build-fuzz/build.log scripts/run-fuzzers.sh --build-only
fuzz_build=$!
built=0
step cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMG_WERROR=ON -DMG_TEST_PARTS="${TEST_PARTS:-8}" >/dev/null &&
  step cmake --build build -j"$jobs" || built=1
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
step ctest --test-dir build-tests --output-on-failure -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
step scripts/run-fuzzers.sh "${FUZZ_SECONDS:-10}"
