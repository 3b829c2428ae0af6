#!/usr/bin/env bash
# Holds the libraries' order: fails when a library includes a header of a
# library above it, or when game code includes the test hooks (only the kit's
# own services, which define them). The link does not hold the order: the
# libraries are static and linked into one program, so a call the wrong way
# resolves whenever the callee's object is in the link anyway. A call needs
# its callee's declaration, and the game's code takes every declaration from a
# header, so refusing the include refuses the call, inline code and shared
# records included.
set -euo pipefail
cd "$(dirname "$0")/.."

level_of() {
  case "$1" in
    platform/*) echo 0 ;;
    archive/*) echo 1 ;;
    flow/*) echo 7 ;;
    core/*) echo 2 ;;
    player/*) echo 3 ;;
    bullets/*) echo 4 ;;
    frontend/*) echo 5 ;;
    enemies/* | parts/* | bosses/*) echo 6 ;;
    *) echo 100 ;;
  esac
}

status=0
while IFS= read -r file; do
  from=$(level_of "$file")
  while IFS= read -r header; do
    # the kit's services define the hooks; nothing else in the game may call them
    if [[ "$header" == platform/testing/* && "$file" != platform/* ]]; then
      echo "$file includes the test hooks $header" >&2
      status=1
    fi
    to=$(level_of "$header")
    if [ "$to" -gt "$from" ]; then
      echo "$file includes $header, which lies above it" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -- 'platform/*' 'archive/*' 'core/*' 'player/*' 'bullets/*' 'frontend/*' 'enemies/*' \
           'parts/*' 'bosses/*' 'flow/*' | grep -E '\.(h|cpp)$')
exit $status
