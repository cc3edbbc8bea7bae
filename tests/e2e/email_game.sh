#!/usr/bin/env bash
# A three-player mail game carried by e-mail through Dovecot and Postfix on loopback,
# with forged, replayed and misaddressed turns held and failing servers reported.
# Postfix runs only as the superuser.
game=("$2/tests/e2e/email_game.py" "$1" "$2")
[ "$(id -u)" -eq 0 ] && exec python3 "${game[@]}"
sudo -n true 2>/dev/null && exec sudo -n python3 "${game[@]}"
echo "FAIL: the e-mail test starts Postfix, which runs only as root: run it as root or with sudo"
exit 1
