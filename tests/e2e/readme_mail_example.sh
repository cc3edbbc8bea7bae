#!/usr/bin/env bash
# The README's walk through a mail game in a shared folder, run as it is written:
# every command of its examples but those that open a window, the turns taken by
# the README's key scripts. Each must succeed, and the turns must travel.
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
export PATH="$build:$PATH"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

# The example lines of the section: indented commands of the game's tools.
sed -n '/^## Playing by mail through a shared folder/,/^## /p' "$source_dir/README.md" |
  sed -n -E 's/^ {4,}(truv-(art|reg|mail|headless) .*)$/\1/p' >"$work/commands"
check "key scripts in the example" 2 "$(grep -c '^truv-headless ' "$work/commands")"

mkdir "$work/shared"
cd "$work/shared"
while IFS= read -r command; do
  bash -c "$command" >"$work/out" 2>&1 || { fail "[$command]"; cat "$work/out"; }
done <"$work/commands"

flag() { tail -c 1 "$1" 2>/dev/null; }
check "ANN's turn went out" P "$(flag ann/TRUV/TRUV-OUT.DAT)"
check "BOB's turn went out" P "$(flag bob/TRUV/TRUV-OUT.DAT)"
truv-mail --drive ann check >"$work/check" || { fail "ANN has no turn to take"; cat "$work/check"; }
grep -q '^ready: "ANN" moves: move 2 of game' "$work/check" || { fail "the game did not come back to ANN"; cat "$work/check"; }

[ "$failures" -eq 0 ] && echo "README mail example: all checks passed"
exit "$failures"
