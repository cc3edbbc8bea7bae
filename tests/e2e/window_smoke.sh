#!/usr/bin/env bash
# truv in a real window on a virtual X server: the first question shows, a key
# that it does not take leaves it waiting (without using the processor), a
# resize letterboxes the picture, and both Esc and closing the window end the
# run with exit code 0.
set -u
build=$(cd "$1" && pwd)

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/x_session.sh"
require_x_tools xwd convert python3

start_xvfb 1600x1200

cp -r "$build/game" "$work/game"
ignore_dbus_leaks

start_game() {  # start_game NAME: runs truv in the game directory, finds its window
  (cd "$work/game" && TRUV_DRIVE="$work/game" exec "$build/truv") 2>"$work/$1.err" &
  game_pid=$!
  window=$(timeout 10 xdotool search --sync --name '^TRUV REVERSI V1\.0$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "$1: no window appeared"
}

shot() {  # shot FILE
  xwd -id "$window" -silent 2>/dev/null | convert xwd:- "$1" 2>/dev/null
}

count_colour() {  # count_colour FILE WIDTHxHEIGHT+X+Y RRGGBB: how many pixels have the colour
  convert "$1" -crop "$2" +repage -format %c histogram:info:- 2>/dev/null |
    awk -v colour="#$3" 'match($0, /#[0-9A-Fa-f]+/) &&
      toupper(substr($0, RSTART, RLENGTH)) == toupper(colour) {n = $1 + 0} END {print n + 0}'
}

# Waits until the screenshot shows the yellow text of the question in the area.
wait_for_yellow() {  # wait_for_yellow FILE AREA
  for _ in $(seq 50); do
    shot "$1"
    [ "$(count_colour "$1" "$2" FFFF55)" -ge 1500 ] && return 0
    sleep 0.1
  done
  return 1
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }

# The prompt's text row (22, from column 3) at 1280 x 960: 640 x 350 pixels
# stretched by 2 across and 960/350 down.
prompt_at_default="672x40+32+806"

# 1. The first question, an ignored key, a resize, then Esc.
start_game esc
if [ -n "$window" ]; then
  check "default window size" "1280 960" \
    "$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')"
  wait_for_yellow "$work/first.png" "$prompt_at_default" || fail "the question's yellow text is not shown"
  # The background picture fills the window: EGA blue is all around.
  blue=$(count_colour "$work/first.png" 1280x960+0+0 0000AA)
  [ "$blue" -ge 100000 ] || fail "the game screen is not shown ($blue blue pixels)"

  xdotool key --window "$window" x
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || fail "an ignored key ended the run"
  shot "$work/after_x.png"
  [ "$(count_colour "$work/after_x.png" "$prompt_at_default" FFFF55)" -ge 1500 ] ||
    fail "the question is not asked again after an ignored key"

  # Waiting for a key costs nothing: a busy loop would take about 200 ticks in 2 s.
  before=$(cpu_ticks)
  sleep 2
  after=$(cpu_ticks)
  [ $((after - before)) -le 4 ] || fail "waiting for a key used $((after - before)) ticks in 2 s"

  # 1600 x 900 shows the picture at 1200 x 900, 200 pixels in, with black borders.
  xdotool windowmove "$window" 0 0 windowsize "$window" 1600 900
  for _ in $(seq 50); do
    shot "$work/wide.png"
    [ "$(count_colour "$work/wide.png" 200x900+0+0 000000)" = 180000 ] && break
    sleep 0.1
  done
  for border in 200x900+0+0 200x900+1400+0; do
    check "black border $border" 180000 "$(count_colour "$work/wide.png" "$border" 000000)"
  done
  [ "$(count_colour "$work/wide.png" 630x36+230+756 FFFF55)" -ge 1500 ] ||
    fail "the question is not shown after a resize"

  xdotool key --window "$window" Escape 2>/dev/null
  wait_for_exit
  check "exit code after Esc" 0 "$exit_code"
  check "nothing on standard error after Esc" "" "$(cat "$work/esc.err")"
fi

# 2. Closing the window, as a window manager asks it: WM_DELETE_WINDOW.
start_game close
if [ -n "$window" ]; then
  wait_for_yellow "$work/close.png" "$prompt_at_default" || fail "close: the question is not shown"
  python3 "$here/lib/close_window.py" "$window" || fail "could not send the close request"
  wait_for_exit
  check "exit code after closing the window" 0 "$exit_code"
  check "nothing on standard error after closing" "" "$(cat "$work/close.err")"
fi

[ "$failures" -eq 0 ] && echo "window smoke test passed"
[ "$failures" -eq 0 ]
