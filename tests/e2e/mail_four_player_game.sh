#!/usr/bin/env bash
# A four-player mail game with passes and a player wiped out, played to its end run by run.
exec python3 "$2/tests/e2e/mail_relay.py" four "$1"
