#!/usr/bin/env bash
# A new three-player mail game: opponents and board chosen from the lists (a duplicate
# refused), then played run by run to the result, the records carried by the test relay.
exec python3 "$2/tests/e2e/mail_relay.py" three "$1"
