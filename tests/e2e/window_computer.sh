#!/usr/bin/env bash
# truv --computer 1,2 in a real window on a virtual X server: the person answers
# the player count, the computer names both players and plays the whole game,
# its cursor travelling at a person's pace (about 40 s), and the person answers
# the end of the game (exit code 0).
set -u
build=$(cd "$1" && pwd)

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/x_session.sh"
source "$here/lib/window_driver.sh"
require_x_tools openbox xprop

start_xvfb 1600x1200
start_window_manager
ignore_dbus_leaks

levels=(2)
declare -A pid window
for level in "${levels[@]}"; do
  cp -r "$build/game" "$work/game$level"
  : >"$work/trace$level"
  (cd "$work/game$level" && TRUV_DRIVE="$work/game$level" TRUV_TRACE="$work/trace$level" \
    SDL_AUDIODRIVER=dummy exec "$build/truv" --computer 1,2 --level "$level") \
    2>"$work/err$level" &
  pid[$level]=$!
  window[$level]=$(timeout 30 xdotool search --sync --onlyvisible --pid "${pid[$level]}" --name '^TRUV REVERSI' |
    head -n 1)
  [ -n "${window[$level]}" ] || { fail "level $level: no window appeared"; continue; }
done

# The game waits for the person once a key has come and the trace shows a wait after it.
waits_after_key() {  # waits_after_key LEVEL KEYS: at least KEYS keys, then asleep
  awk -v want="$2" '$2 == "key" {keys++; asleep = 0} $2 == "wait" && keys >= want {asleep = 1}
    END {exit !asleep}' "$work/trace$1"
}
wait_for() {  # wait_for LEVEL KEYS SECONDS
  for _ in $(seq $((${3} * 10))); do
    waits_after_key "$1" "$2" && return 0
    sleep 0.1
  done
  return 1
}
type_into() {  # type_into LEVEL KEY
  timeout 5 xdotool windowactivate --sync "${window[$1]}" 2>/dev/null || fail "level $1: the window cannot take the focus"
  sleep 0.2
  xdotool key "$2"
}

for level in "${levels[@]}"; do
  [ -n "${window[$level]}" ] || continue
  wait_for "$level" 0 30 || fail "level $level: the player count is not asked"
  type_into "$level" 2
done
for level in "${levels[@]}"; do
  [ -n "${window[$level]}" ] || continue
  # The whole game: about 60 moves of a few keys each at the computer's pace.
  wait_for "$level" 1 300 || { fail "level $level: the game did not reach its end"; continue; }
  type_into "$level" space
  type_into "$level" n
  for _ in $(seq 100); do
    kill -0 "${pid[$level]}" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "${pid[$level]}" 2>/dev/null; then
    # A game won outright asks its question at once: the space was only a key it ignored.
    type_into "$level" n
    sleep 1
  fi
  wait "${pid[$level]}"
  check "level $level: exit code" 0 $?
  check "level $level: standard error" "" "$(cat "$work/err$level")"
  [ "$(grep -c ' key' "$work/trace$level")" -ge 2 ] || fail "level $level: the person typed too little"
done

[ "$failures" -eq 0 ] && echo "window_computer: all checks passed"
exit "$failures"
