#!/usr/bin/env bash
# truv-headless: argument errors, the exhausted script, the fixed clock and the logs.
set -u
build=$(cd "$1" && pwd)
bin=$build/truv-headless
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

"$build/truv-art" "$work/game" || exit 1
cd "$work/game"

"$bin" --bogus x 2>"$work/err"; check "bad option exit" 2 $?
"$bin" --keys "Enter Retrun" 2>"$work/err"; check "bad key exit" 2 $?
grep -q "unknown key 'Retrun'" "$work/err"; check "bad key message" 0 $?
"$bin" --clock "1995-13-01 00:00:00" 2>/dev/null; check "bad clock exit" 2 $?
"$bin" --keys-file "$work" 2>"$work/err"; check "key file folder exit" 2 $?
grep -q "cannot read the key file $work" "$work/err"; check "key file folder message" 0 $?

"$bin" --keys "x" --text-log "$work/t1" 2>"$work/err"; check "exhausted exit" 3 $?
check "exhausted message" "truv-headless: key script exhausted" "$(cat "$work/err")"
# The first key was typed after the question came up, and ignored by it: the question comes twice.
check "question asked again" 2 "$(grep -c 'How many players' "$work/t1")"

"$bin" --keys Esc --screenshot "$work/s.png" --text-log "$work/t2" --sound-log "$work/snd"
check "esc exit" 0 $?
check "text log line" "22 3 14 How many players? 2, 3 or 4 (Enter for 2)" "$(head -n 1 "$work/t2")"
check "screenshot size" "640x350" "$(identify -format '%wx%h' "$work/s.png" 2>/dev/null || echo none)"
check "sound log empty" "" "$(cat "$work/snd")"

TRUV_DRIVE="$work/nowhere" "$bin" --keys Esc 2>"$work/err"; check "missing drive exit" 1 $?
check "missing drive message" 'truv: \TRUV\CHARS.SET: path not found' "$(cat "$work/err")"

# The command line is the pictures' folder: its control characters reach the terminal escaped.
"$bin" --keys Esc -- $'\e[2J\a\\' 2>"$work/err"; check "escaped path exit" 1 $?
check "escaped path message" 'truv: \x1b[2J\x07\BOARD.001: path not found' "$(cat "$work/err")"

mkdir -p "$work/empty"
(cd "$work/empty" && "$bin" --drive "$work/game" --keys Esc 2>"$work/err"); check "no pictures exit" 1 $?
check "no pictures message" "truv: BOARD.001: file not found" "$(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "harness: all checks passed"
exit "$failures"
