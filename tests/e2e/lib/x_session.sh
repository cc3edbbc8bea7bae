# Shared by the window tests (sourced after common.sh): a virtual X server.

# Skips the test when Xvfb or xdotool is missing; fails it when another tool is.
require_x_tools() {  # require_x_tools TOOL...
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 0
    fi
  done
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      { echo "FAIL: $tool is needed (scripts/install-deps installs it)"; exit 1; }
  done
}

# Xvfb picks a free display and tells its number; DISPLAY is set to it.
start_xvfb() {  # start_xvfb WIDTHxHEIGHT
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 600); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# In a sanitizer build, what the system's D-Bus library (which SDL starts) keeps
# at exit is reported as a leak; it is none of the game's.
ignore_dbus_leaks() {
  printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
  export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}
