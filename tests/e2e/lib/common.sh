# Shared by the whole-binary tests (sourced): a scratch folder, the processes to
# stop at exit, and checks that count failures.
work=$(mktemp -d)
game_pid=""
wm_pid=""
xvfb_pid=""
cleanup() {
  local pid
  for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}
check() {  # check NAME EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}
# Waits for the game started in the background (game_pid) to end.
exit_code=""
wait_for_exit() {  # sets exit_code to the game's, or to "running" after 10 s
  exit_code=running
  for _ in $(seq 100); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      exit_code=$?
      game_pid=""
      return
    fi
    sleep 0.1
  done
}
