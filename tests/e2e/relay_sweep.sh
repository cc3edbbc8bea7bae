#!/usr/bin/env bash
# The relay under kill -9 and an I/O error at system calls of a pass: every kind of
# call, at most four of each, spread over the pass; then every call of its write in
# place into an incoming file with a second hard link. relay_sweep.py BUILD_DIR
# 100000 takes every call of the pass (about four minutes). A sanitizer build is skipped: its runtimes
# make calls of their own, and their failures are not the relay's.
if grep -q '^TRUV_SANITIZE:BOOL=ON$' "$1/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: a sanitizer build"
  exit 77
fi
if ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here (no ptrace permission, or not installed)"
  exit 77
fi
python3 "$2/tests/e2e/relay_sweep.py" "$1" 4 && exec python3 "$2/tests/e2e/relay_sweep.py" "$1" 4 in-place
