#!/usr/bin/env bash
# The game's record written in place under kill -9 and an I/O error at every system
# call of the write. A sanitizer build is skipped: its runtimes make calls of their
# own, and their failures are not the writer's.
if grep -q '^TRUV_SANITIZE:BOOL=ON$' "$1/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: a sanitizer build"
  exit 77
fi
if ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here (no ptrace permission, or not installed)"
  exit 77
fi
exec python3 "$2/tests/e2e/record_sweep.py" "$1"
