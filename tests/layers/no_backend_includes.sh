#!/bin/sh
# Fails, naming the file and line, when a file of the game under the given src/
# folder includes a backend's header. The backends' folders lie inside platform/,
# whose include root every layer sees, so the build alone would let it through;
# only a backend itself, and the mains beside it, pick one.
src=${1%/}
[ -d "$src" ] || exit 2
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*[<"]platform/(sdl|headless|web)/' "$src" |
  grep -vE "^$src/platform/(sdl|headless|web)/" | sort -t: -k1,1 -k2,2n)
if [ -n "$found" ]; then
  printf '%s\n' "$found" >&2
  echo "the game may not include a backend's header: only a backend and its main pick one" >&2
  exit 1
fi
