#!/usr/bin/env bash
# In the game only platform/ talks to SDL, libpng and vorbis; archive/ may
# read the Ogg Vorbis loop tags through vorbisfile. tools/ is not held to it:
# the data generator writes its pictures through libpng and its sounds
# through the vorbis encoder.
# Tests reach the devices through the kit's test hooks, as the game does.
set -euo pipefail
cd "$(dirname "$0")/.."
platform_include='#\s*include\s*[<"](SDL|png\.h|vorbis/|ogg/)'
vorbisfile_include='#\s*include\s*[<"](vorbis/vorbisfile\.h|vorbis/codec\.h|ogg/ogg\.h)'
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  outside() { git ls-files -z -- . ':!platform/' ':!tools/' ':!archive/'; }
  in_archive() { git ls-files -z -- archive/; }
else
  # an unpacked copy: every file but the build folders
  outside() {
    find . \( -path ./.git -o -path './build*' -o -path ./platform -o -path ./tools -o -path ./archive \) -prune \
      -o -type f -print0
  }
  in_archive() { find archive -type f -print0; }
fi
bad=$( (outside | xargs -0 -r grep -InE "$platform_include" || true)
       (in_archive | xargs -0 -r grep -InE "$platform_include" | grep -vE ":[0-9]+:\s*$vorbisfile_include" || true) )
if [ -n "$bad" ]; then
  echo "Platform headers included outside platform/:"
  echo "$bad"
  exit 1
fi
