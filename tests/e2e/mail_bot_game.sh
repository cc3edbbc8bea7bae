#!/usr/bin/env bash
# A whole mail game of a person against truv-mail bot through truv-mail relay,
# to the results on both sides (see mail_bot_game.py).
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

"$build/truv-art" "$work/ann" >/dev/null && "$build/truv-art" "$work/bob" >/dev/null || exit 1
python3 "$source_dir/tests/e2e/mail_bot_game.py" "$build" "$work" || failures=1
"$build/truv-mail" --drive "$work/bob" bot --level 9 >/dev/null 2>&1
check "a level that is none is refused" 2 $?

[ "$failures" -eq 0 ] && echo "mail_bot_game: all checks passed"
exit "$failures"
