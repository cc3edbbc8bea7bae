#!/usr/bin/env bash
# The game's record written in place under kill -9 and an I/O error at every system
# call of the write.
source "$(dirname "$0")/lib/can_trace.sh" "$1"
exec python3 "$2/tests/e2e/record_sweep.py" "$1"
