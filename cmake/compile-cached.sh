#!/bin/sh
# One compile of the build, through the compiler cache: the build's
# CMAKE_<LANG>_COMPILER_LAUNCHER.
#
#   cmake/compile-cached.sh SOURCE BUILD WARNINGS_FAIL CCACHE COMPILER ARGUMENTS...
#
# SOURCE and BUILD are the folders as the build's commands name them, which
# may be through a link.
#
# ccache hashes the paths a compile names, each written relative to the
# compile's folder when it lies below its base folder. The sources are named
# here through BUILD/s, a link to SOURCE, with BUILD as the base folder, so
# every build folder, inside the clone or beside it, names a source file the
# same way (s/core/...) and takes what any other one cached: with SOURCE as
# the base folder, a build folder outside the clone would name each source
# by another relative path and miss the cache on every compile. (ccache
# writes the shortest of the relative paths that lead to a file, through
# the link or around it: the link's name is one letter, so that no way
# around it, ../core/... from a build folder in the clone, is shorter.)
# ccache counts those paths from the compile's folder as the system names
# it, with no link on the way: BUILD is named here by its real path too, or
# in a clone or build folder reached through a link ccache would write s by
# a path that climbs out of the real folder and back in through the link
# (../link/build/s), and miss the cache on nearly every compile.
#
# The cache leaves the compile's folder out of the hash (it differs from
# one build folder to the next), so an object taken from it would name, in
# its debug information, the folder of the build that first compiled it,
# maybe another clone's, maybe gone. The compile folder is written there as
# "." and the sources by their paths in the clone (core/..., not s/core/...),
# the same in every build: a debugger started in the clone finds them. The
# cache hashes that the maps are given but not their values, which hold
# this build's folder.
#
# With WARNINGS_FAIL 1 a compile that warns fails, as under -Werror, but
# outside the compile's own flags, so that a build that lets warnings pass
# (play.sh's) and one that does not (test.sh's) share every cached object.
# The object of a compile that warned is removed: the next build compiles
# it, and warns, again. A warning is found in what the compiler said with
# its colours taken out (colour diagnostics wrap the words in escape codes).
source=$1 build=$2 warnings_fail=$3 ccache=$4
shift 4
# the real paths through the shell's own cd, which starts no process; the
# compile's folder named by its real path too, for the compiler's record of it
cd -P . && here=$PWD && cd -P "$build" && real_build=$PWD && cd "$here" || exit 1
export PWD
object="" previous=""
count=$#
while [ "$count" -gt 0 ]; do
    argument=$1
    shift
    count=$((count - 1))
    case $argument in
        "$build" | "$build"/*) argument=$real_build${argument#"$build"} ;;
        -I"$build" | -I"$build"/*) argument=-I$real_build${argument#-I"$build"} ;;
        "$source"/*) argument=$real_build/s${argument#"$source"} ;;
        -I"$source" | -I"$source"/*) argument=-I$real_build/s${argument#-I"$source"} ;;
    esac
    [ "$previous" = -o ] && object=$argument
    previous=$argument
    set -- "$@" "$argument"
done
set -- "$@" -fdebug-prefix-map="$real_build"=. -fdebug-prefix-map=s/=
export CCACHE_BASEDIR="$real_build" CCACHE_NOHASHDIR=1
if [ "$warnings_fail" != 1 ] || [ -z "$object" ]; then
    exec "$ccache" "$@"
fi
said=$object.said
"$ccache" "$@" 2>"$said"
status=$?
if [ -s "$said" ]; then
    cat "$said" >&2
    escape=$(printf '\033')
    if [ "$status" -eq 0 ] && sed "s/$escape\[[0-9;]*[A-Za-z]//g" "$said" | grep -q ': warning: '; then
        echo "$object: a warning fails the compile in this build (MG_WERROR)" >&2
        rm -f "$object"
        status=1
    fi
fi
rm -f "$said"
exit "$status"
