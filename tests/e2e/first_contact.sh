#!/usr/bin/env bash
# What a newcomer types first: every binary answers --help and --version and
# refuses an option it does not know with its usage and exit code 2, creating
# nothing; after "--" the game's own command line goes through unchanged.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

mkdir "$work/here"
cd "$work/here"
for binary in truv truv-headless truv-art truv-reg truv-mail truv-ai tools/truv-art-preview; do
  name=$(basename "$binary")
  "$build/$binary" --help >"$work/out" 2>"$work/err"
  check "$name --help: exit code" 0 $?
  check "$name --help: usage first" "usage: $name" "$(head -n 1 "$work/out" | cut -d' ' -f1-2)"
  check "$name --help: standard error" "" "$(cat "$work/err")"
  "$build/$binary" --version >"$work/out" 2>"$work/err"
  check "$name --version: exit code" 0 $?
  check "$name --version" "$name $version" "$(cat "$work/out")"
  "$build/$binary" --bogus >"$work/out" 2>"$work/err"
  check "$name --bogus: exit code" 2 $?
  check "$name --bogus: the reason" "$name: unknown option --bogus" "$(head -n 1 "$work/err")"
  grep -q "^Try '$name --help'.$" "$work/err" || fail "$name --bogus: no pointer to --help"
  check "$name --bogus: standard output" "" "$(cat "$work/out")"
done
check "nothing made in the current folder" "" "$(ls -A "$work/here")"

# A usage line comes with the refusal of the game's own binaries.
"$build/truv" --bogus 2>"$work/err"
check "truv --bogus: usage" "usage: truv [--help] [--version] [--computer SEATS] [--aids LIST] [--level L]
            [--] [DOS COMMAND LINE ...]" "$(sed -n 2,3p "$work/err")"

# After "--" a word like an option is the DOS command line: a mail run whose
# pictures come from the folder "--X", which is not there.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/truv" -- --x 2>"$work/err"
check "truv -- --x: exit code" 1 $?
check "truv -- --x: a mail run" "truv: --XBOARD.001: file not found" "$(head -n 1 "$work/err")"
"$build/truv-headless" --keys Esc -- --x 2>"$work/err"
check "truv-headless -- --x: a mail run" "truv: --XBOARD.001: file not found" "$(cat "$work/err")"

# truv-art draws into a folder named like an option only after "--".
"$build/truv-art" -- --pictures >/dev/null
check "truv-art -- --pictures" 0 $?
[ -f "$work/here/--pictures/BOARD.001" ] || fail "truv-art -- --pictures drew nothing there"

[ "$failures" -eq 0 ] && echo "first contact: all checks passed"
exit "$failures"
