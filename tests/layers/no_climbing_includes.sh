#!/bin/sh
# Fails, naming the file and line, when a file under the given folders includes a
# path with ".." or one from the root. A quoted include looks in the including
# file's own folder first, so "../mail/mail_turn.h" from game/ would reach a layer
# that the include roots hide.
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*[<"]([^">]*\.\.|/)' "$@")
case $? in
  0) printf '%s\n' "$found" >&2
     echo "an include may not leave its include root: name the header from the root" >&2
     exit 1 ;;
  1) exit 0 ;;
  *) exit 2 ;;
esac
