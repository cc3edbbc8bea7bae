#!/usr/bin/env bash
# A whole two-player mail game, from the new-game record to the result on both sides,
# each turn a truv-headless run, the records carried by the test relay.
exec python3 "$2/tests/e2e/mail_relay.py" two "$1"
