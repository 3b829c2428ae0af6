#!/usr/bin/env bash
# Only platform/ talks to SDL, libpng and vorbis. archive/ may read the Ogg
# Vorbis loop tags through vorbisfile; tools/ may write pictures and sounds;
# the kit's own tests drive SDL directly (virtual joysticks, scan codes).
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(grep -rnE '#\s*include\s*[<"](SDL|png\.h|vorbis/|ogg/)' --include='*.cpp' --include='*.h' \
        core player enemies parts bullets bosses frontend archive tests/core tests/support tests/archive tests/tools bench fuzz main.cpp 2>/dev/null \
      | grep -vE '^(tests/)?archive/[^:]*:[0-9]+:\s*#\s*include\s*[<"](vorbis/vorbisfile\.h|vorbis/codec\.h|ogg/ogg\.h)' || true)
if [ -n "$bad" ]; then
  echo "Platform headers included outside platform/:"
  echo "$bad"
  exit 1
fi
