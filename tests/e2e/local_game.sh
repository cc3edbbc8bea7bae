#!/usr/bin/env bash
# A whole two-player LocalMode game through truv-headless, from a key script
# written by local_game_keys.py, which also says how the game must end.
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

"$build/truv-art" "$work/game" || exit 1
python3 "$source_dir/tests/e2e/local_game_keys.py" "$work/keys" "$work/expected" || exit 1

(cd "$work/game" && "$build/truv-headless" --keys-file "$work/keys" --text-log "$work/text" \
  --sound-log "$work/sound" --screenshot "$work/end.png" 2>"$work/err")
check "exit code" 0 $?
check "standard error" "" "$(cat "$work/err")"
check "results" "$(cat "$work/expected")" "$(grep -E '^2[23] 3 14 (Results|.* won with most|A joint)' "$work/text")"
check "last question" "22 3 14 Game over, another go (y/n)" "$(tail -n 1 "$work/text")"
check "player count asked once" 1 "$(grep -c 'How many players' "$work/text")"
check "no move refused" 0 "$(grep -c 'Invalid' "$work/text")"
check "sound log" "MBT90O3L4C+L12C+L16C+L4C+L12EL16DL12DL16C+L12C+L16C+L2C+" "$(cat "$work/sound")"

[ "$failures" -eq 0 ] && echo "local_game: all checks passed"
exit "$failures"
