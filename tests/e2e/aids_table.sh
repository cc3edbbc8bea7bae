#!/usr/bin/env bash
# The player aids of truv-headless --aids: hint, undo and counts (see aids_table.py),
# and the command lines they refuse.
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

"$build/truv-art" "$work/game" || exit 1
PYTHONPATH="$here" python3 "$here/aids_table.py" "$build" "$work" || failures=$((failures + 1))

"$build/truv-headless" --aids hints >/dev/null 2>"$work/err"
check "an aid that does not exist is refused" 2 $?
"$build/truv-headless" --aids hint -- MAIL >/dev/null 2>"$work/err"
check "--aids with a DOS command line is refused" 2 $?
(cd "$work/game" && "$build/truv-headless" --aids counts --level 5 --keys Esc >/dev/null 2>"$work/err")
check "--level goes with --aids" 0 $?

[ "$failures" -eq 0 ] && echo "aids_table: all checks passed"
exit "$failures"
