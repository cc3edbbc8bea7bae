#!/usr/bin/env bash
# A three-player mail game carried by e-mail through Dovecot and Postfix on loopback,
# with forged, replayed and misaddressed turns held and failing servers reported.
exec python3 "$2/tests/e2e/email_game.py" "$1" "$2"
