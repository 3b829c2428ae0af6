#!/usr/bin/env bash
# Configures BUILD from SOURCE with cmake, only when it is not configured
# from that source folder with those options already:
#
#   scripts/configure-build.sh SOURCE BUILD [-DNAME=VALUE ...]
#
# A configure costs seconds on a quiet machine and a minute and more on a
# busy one, and play.sh's later starts would pay it every time for nothing:
# the build itself configures again when a CMakeLists.txt or a globbed
# folder changes. A folder whose last configure was cut short (no build
# system written), that another source folder configured (cmake then says
# so), or whose cache holds another value for an option given here is
# configured again. The folder keeps the generator it was made with.
set -euo pipefail
source=$1 build=$2
shift 2

# A cache entry's value (NAME:TYPE=VALUE); fails when there is none.
cache_value() {
  local line
  line=$(grep -m1 "^$1:[A-Z]*=" "$build/CMakeCache.txt") || return 1
  printf '%s\n' "${line#*=}"
}

configured() {
  [ -f "$build/CMakeCache.txt" ] || return 1
  local generator home option name value
  generator=$(cache_value CMAKE_GENERATOR) || return 1
  case $generator in
    Ninja*) [ -f "$build/build.ninja" ] || return 1 ;;
    *Makefiles) [ -f "$build/Makefile" ] || return 1 ;;
    *) return 1 ;;
  esac
  # the same folder by another path (a link to the clone) is the same source
  home=$(cache_value CMAKE_HOME_DIRECTORY) || return 1
  [ "$home" -ef "$source" ] || return 1
  for option in "$@"; do
    case $option in
      -D?*=*) ;;
      *) return 1 ;;
    esac
    name=${option#-D}
    value=${name#*=}
    name=${name%%=*}
    name=${name%%:*}
    [ "$(cache_value "$name")" = "$value" ] || return 1
  done
}

configured "$@" || cmake -S "$source" -B "$build" "$@"
