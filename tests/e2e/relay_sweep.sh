#!/usr/bin/env bash
# The relay under kill -9 and an I/O error at system calls of a pass: every kind of
# call, at most four of each, spread over the pass. relay_sweep.py BUILD_DIR 100000
# takes every call (about three minutes).
exec python3 "$2/tests/e2e/relay_sweep.py" "$1" 4
