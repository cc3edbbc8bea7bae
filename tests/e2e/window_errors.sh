#!/usr/bin/env bash
# An error that ends truv's run is shown in the window too: a message box with
# the error and what to do about it, until the player closes it; the line on
# standard error and the exit code stay.
set -u
build=$(cd "$1" && pwd)

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/x_session.sh"
require_x_tools python3 openbox xprop xwininfo
source "$here/lib/window_driver.sh"

start_xvfb 1600x1200
start_window_manager
ignore_dbus_leaks

# The windows titled as the game's: the game's own and, once it shows, the box.
titled() { xwininfo -root -tree | awk '/"TRUV REVERSI V1\.0":/ {print $1}'; }

expect_box() {  # expect_box NAME DIR EXPECTED_STDERR [VAR=VALUE]: the box comes, waits, then goes
  local name=$1 dir=$2 expected=$3
  shift 3
  (cd "$dir" && exec env "$@" SDL_AUDIODRIVER=dummy "$build/truv") 2>"$work/$name.err" &
  game_pid=$!
  local windows=""
  for _ in $(seq 600); do
    windows=$(titled | wc -l)
    [ "$windows" -ge 2 ] && break
    sleep 0.1
  done
  check "$name: a message box beside the window" 2 "$windows"
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || fail "$name: the run ended before the box was closed"
  check "$name: standard error" "$expected" "$(cat "$work/$name.err")"
  # The box is the one without the game's window class.
  local box
  box=$(xwininfo -root -tree | awk '/"TRUV REVERSI V1\.0": \(\)/ {print $1}' | head -n 1)
  python3 "$here/lib/close_window.py" "$((box))" || fail "$name: could not close the box"
  wait_for_exit
  check "$name: exit code" 1 "$exit_code"
}

mkdir "$work/empty"
expect_box pictures "$work/empty" "truv: BOARD.001: file not found
truv: The picture files are not here: truv-art DIR draws them into the folder DIR."

expect_box drive "$build/game" 'truv: \TRUV\CHARS.SET: path not found
truv: TRUV_DRIVE names the folder /no/such/folder, which does not exist.' TRUV_DRIVE=/no/such/folder

[ "$failures" -eq 0 ] && echo "window errors test passed"
[ "$failures" -eq 0 ]
