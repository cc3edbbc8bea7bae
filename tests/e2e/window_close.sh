#!/usr/bin/env bash
# Closing truv's window, and SIGTERM, are Esc at whatever the game waits for:
# a question, the board cursor, a text field, a list screen, and the message
# screen's "Press <ENTER> To Continue.", where Esc leaves a cancel record for
# the mail program. Every run ends with exit code 0 and nothing on stderr.
set -u
build=$(cd "$1" && pwd)
export PATH="$build:$PATH"

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/x_session.sh"
source "$here/lib/window_driver.sh"
require_x_tools xprop python3 openbox

start_xvfb 1600x1200
start_window_manager
ignore_dbus_leaks

# A LocalMode game folder, and a mail game between ANN and BOB in which BOB has
# ANN's first move waiting.
cp -r "$build/game" "$work/game" || { echo "FAIL: no game directory in $build"; exit 1; }
for player in ann bob; do
  truv-art "$work/$player" >/dev/null || { echo "FAIL: truv-art $player"; exit 1; }
done
reg() { truv-reg "$@" >/dev/null || fail "truv-reg $*"; }
reg --drive "$work/ann" set-local ANN
reg --drive "$work/ann" set-picture-dir 'C:\'
reg --drive "$work/ann" add-player BOB
reg --drive "$work/ann" add-board E SHARED FOLDER ABC - - "Our shared folder"
reg --drive "$work/bob" set-local BOB
reg --drive "$work/bob" add-player ANN
reg --drive "$work/bob" set-picture-dir 'C:\'
truv-mail --drive "$work/ann" new --sender ANN >/dev/null || fail "truv-mail new"
cp "$work/ann/TRUV/TRUV-IN.DAT" "$work/new-game.in"
truv-headless --drive "$work/ann" --keys 'Enter Enter Enter Space Down Down Right Right Right Right Enter Space N' \
  -- 'C:\' 2>"$work/first-turn.err" || { fail "ANN's first turn"; cat "$work/first-turn.err"; }
truv-mail relay --history "$work/history" "$work/ann" "$work/bob" >/dev/null 2>&1 ||
  fail "the relay of ANN's first turn"
bob_out="$work/bob/TRUV/TRUV-OUT.DAT"
truv-mail --drive "$work/bob" check >"$work/bob.check" ||
  { fail "BOB's drive holds no turn to take"; cat "$work/bob.check"; }

# How the run ended: the exit code, and nothing said on stderr.
expect_quiet_end() {  # expect_quiet_end NAME
  wait_for_exit
  check "$1: exit code" 0 "$exit_code"
  check "$1: standard error" "" "$(cat "$work/$1.err")"
}

close_window() {
  python3 "$here/lib/close_window.py" "$window" || fail "could not send the close request"
}

terminate() {
  kill -TERM "$game_pid"
}

# A cancel record: blank text and name, flag C.
cancel_record=$(printf '%1525sC' '')

# 1. The first question of a LocalMode run.
for ending in close_window terminate; do
  start_game "question-$ending"
  [ -n "$window" ] || continue
  settle
  $ending
  expect_quiet_end "question-$ending"
done

# 2. The board cursor: Esc there asks whether to pass, and Esc at that question ends the run.
start_game cursor
if [ -n "$window" ]; then
  settle
  press key Return
  press type ann
  press key Return
  press type bob
  press key Return
  press key Down
  close_window
  expect_quiet_end cursor
fi

# 3. A message being written: each line's field is left, the last question ends
#    the run, and the turn is not sent. The headless game shows where these keys
#    leave BOB: typing a message to ANN.
field_keys=(Return space Down Down Right Right Right Return space y)
truv-headless --drive "$work/bob" --keys 'Enter Space Down Down Right Right Right Enter Space y "hel"' \
  --text-log "$work/field.log" -- 'C:\' 2>/dev/null
check "field: the headless run waits for more keys" 3 $?
grep -qF "14 8 11 hel " "$work/field.log" || fail "field: the keys do not reach the message to ANN"
start_game field "$work/bob" 'C:\'
if [ -n "$window" ]; then
  settle
  for key in "${field_keys[@]}"; do
    press key "$key"
  done
  press type "hel"
  close_window
  expect_quiet_end field
  [ -e "$bob_out" ] && fail "field: an outgoing record was written"
fi

# 4. The message screen: Esc there writes the cancel record, and so do these.
for ending in close_window terminate; do
  rm -f "$bob_out"
  start_game "messages-$ending" "$work/bob" 'C:\'
  [ -n "$window" ] || continue
  settle
  $ending
  expect_quiet_end "messages-$ending"
  check "messages-$ending: the cancel record" "$cancel_record" "$(cat "$bob_out" 2>/dev/null)"
done

# 5. The player list of a new mail game: leaving it ends the run before anything is written.
cp "$work/new-game.in" "$work/ann/TRUV/TRUV-IN.DAT"
rm -f "$work/ann/TRUV/TRUV-OUT.DAT"
start_game list "$work/ann" 'C:\'
if [ -n "$window" ]; then
  settle
  press key Return
  close_window
  expect_quiet_end list
  cmp -s "$work/new-game.in" "$work/ann/TRUV/TRUV-IN.DAT" || fail "list: the incoming record changed"
  [ -e "$work/ann/TRUV/TRUV-OUT.DAT" ] && fail "list: an outgoing record was written"
fi

[ "$failures" -eq 0 ] && echo "window close test passed"
[ "$failures" -eq 0 ]
