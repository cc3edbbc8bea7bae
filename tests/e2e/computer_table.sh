#!/usr/bin/env bash
# A four-player table with three computers plays to its end in truv-headless;
# the person's moves are found turn by turn (see computer_table.py).
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

"$build/truv-art" "$work/game" || exit 1
python3 "$source_dir/tests/e2e/computer_table.py" "$build" "$work" || failures=1

"$build/truv-headless" --computer 5 >/dev/null 2>"$work/err"
check "a seat that is no player is refused" 2 $?
"$build/truv-headless" --level 3 >/dev/null 2>"$work/err"
check "--level alone is refused" 2 $?
"$build/truv-headless" --computer 2 -- MAIL >/dev/null 2>"$work/err"
check "--computer with a DOS command line is refused" 2 $?

[ "$failures" -eq 0 ] && echo "computer_table: all checks passed"
exit "$failures"
