#!/usr/bin/env bash
# A person plays a whole game against truv --computer 2 in a real window at
# each level 1 to 5, typed at a person's pace: five virtual X servers side by
# side, one game each (see window_computer.py; 60 to 80 s in all here).
set -u
build=$(cd "$1" && pwd)

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/x_session.sh"
require_x_tools openbox xprop xwd convert python3
ignore_dbus_leaks

declare -A pid
for level in 1 2 3 4 5; do
  mkdir "$work/level$level"
  PYTHONPATH="$here" python3 "$here/window_computer.py" "$build" "$work/level$level" "$level" &
  pid[$level]=$!
done
for level in 1 2 3 4 5; do
  wait "${pid[$level]}" || failures=$((failures + 1))
done

[ "$failures" -eq 0 ] && echo "window_computer: all checks passed"
exit "$failures"
