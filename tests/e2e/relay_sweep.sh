#!/usr/bin/env bash
# The relay under kill -9 and an I/O error at system calls of a pass: every kind of
# call, at most four of each, spread over the pass; then every call of its write in
# place into an incoming file with a second hard link. relay_sweep.py BUILD_DIR
# 100000 takes every call of the pass (about four minutes).
source "$(dirname "$0")/lib/can_trace.sh" "$1"
python3 "$2/tests/e2e/relay_sweep.py" "$1" 4 && exec python3 "$2/tests/e2e/relay_sweep.py" "$1" 4 in-place
