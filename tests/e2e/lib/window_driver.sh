# Shared by the window tests that type into truv (sourced after x_session.sh):
# a window manager to give the focus, truv started with TRUV_TRACE, and keys
# sent one by one, each only once the trace shows the game asleep waiting for it.

# Openbox names itself on the root window before it takes map requests, and a
# window mapped in between may never be shown: its --startup command, run once
# it is ready, tells when. Its first start on a fresh machine builds the font
# caches, which takes a minute on two cores.
start_window_manager() {
  rm -f "$work/wm.ready"
  openbox --sm-disable --startup "touch $work/wm.ready" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1800); do
    [ -e "$work/wm.ready" ] && return 0
    sleep 0.1
  done
  echo "FAIL: the window manager did not start"
  cat "$work/wm.log"
  exit 1
}

# Runs truv with DIR (default $work/game) as its current folder and drive, and
# finds its window.
start_game() {  # start_game NAME [DIR [ARGUMENT...]]
  local name=$1 dir=${2:-$work/game}
  shift $(($# < 2 ? $# : 2))
  trace="$work/$name.trace"
  : >"$trace"
  (cd "$dir" && TRUV_DRIVE="$dir" TRUV_TRACE="$trace" SDL_AUDIODRIVER=dummy \
    exec "$build/truv" "$@") 2>"$work/$name.err" &
  game_pid=$!
  window=$(timeout 10 xdotool search --sync --name '^TRUV REVERSI V1\.0$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || { fail "$name: no window appeared"; return; }
  timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null ||
    fail "$name: the window cannot take the focus"
  keys_sent=0
}

# Waits until the game has taken every key sent so far and sleeps again, its
# last frame drawn at the window size given (any size by default).
settle() {  # settle [WIDTHxHEIGHT]
  for _ in $(seq 200); do
    awk -v want="$keys_sent" -v size="${1:-}" '$2 == "key" {keys++} $2 == "present" {shown = $3}
      {last = $2} END {exit !(keys >= want && last == "wait" && (size == "" || shown == size))}' \
      "$trace" && return 0
    sleep 0.05
  done
  fail "the game did not settle after key $keys_sent${1:+ at $1}; the trace ends: $(tail -n 6 "$trace" |
    tr '\n' ' ')"
  return 1
}

# Keys go through the XTEST extension to the focused window, as a keyboard's
# would: with their own timestamps, so that a letter typed twice is no repeat.
press() {  # press ACTION ARGUMENT: xdotool key or type, then waits for the game
  xdotool "$1" "$2"
  case $1 in
    type) keys_sent=$((keys_sent + ${#2})) ;;
    *) keys_sent=$((keys_sent + $(tr -cd + <<<"$2" | wc -c) + 1)) ;;
  esac
  settle
}
