#!/usr/bin/env bash
# The game and truv-reg writing into files that are not plain files of their own:
# links, pipes, devices, huge sparse files, leftovers of a killed run, and many
# writers of the registry at once.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

"$build/truv-art" "$work/art" || exit 1
cancel=$(printf '%*sC' 1525 '')

# A mail run whose player is not in the game and gives up writes a cancel record.
fresh_drive() {
  rm -rf "$work/game"
  cp -r "$work/art" "$work/game"
  printf 'A%-79s' ANNA >"$work/game/TRUV/TRUV-CFG.DAT"
  : >"$work/game/TRUV/TRUV-IN.DAT"
}
give_up() {
  (cd "$work/game" && timeout 20 "$build/truv-headless" --keys N -- 'C:\' 2>"$work/err")
}
out="$work/game/TRUV/TRUV-OUT.DAT"

fresh_drive
mkdir -p "$work/game/OUTBOX"
printf 'old' >"$work/game/OUTBOX/MAIL.DAT"
ln -s ../OUTBOX/MAIL.DAT "$out"
give_up; check "through a link: exit" 0 $?
[ -L "$out" ]; check "through a link: the link stays" 0 $?
check "through a link: the real file holds the record" "$cancel" "$(cat "$work/game/OUTBOX/MAIL.DAT")"

fresh_drive
ln -s ../GONE.DAT "$out"
give_up; check "dangling link: exit" 1 $?
check "dangling link: message" 'truv: \TRUV\TRUV-OUT.DAT: file not found' "$(cat "$work/err")"
[ ! -e "$work/game/GONE.DAT" ]; check "dangling link: nothing created" 0 $?

fresh_drive
printf 'old record' >"$out"
ln "$out" "$work/game/SENT.DAT"
give_up; check "hard link: exit" 0 $?
check "hard link: the other name holds the record" "$cancel" "$(cat "$work/game/SENT.DAT")"

for kind in pipe device; do
  fresh_drive
  if [ $kind = pipe ]; then mkfifo "$out"; else ln -s /dev/zero "$out"; fi
  give_up; check "$kind: exit, without waiting" 1 $?
  check "$kind: message" 'truv: \TRUV\TRUV-OUT.DAT: not a regular file' "$(cat "$work/err")"
done

fresh_drive
rm "$work/game/BOARD.001"
mkfifo "$work/game/BOARD.001"
(cd "$work/game" && timeout 20 "$build/truv-headless" --keys Esc 2>"$work/err")
check "picture that is a pipe: exit" 1 $?
check "picture that is a pipe: message" 'truv: BOARD.001: not a regular file' "$(cat "$work/err")"

fresh_drive
truncate -s 4G "$out"
give_up; check "huge sparse file: exit" 0 $?
check "huge sparse file: length kept" 4294967296 "$(stat -c %s "$out")"
check "huge sparse file: record" "$cancel" "$(head -c 1526 "$out")"
[ "$(du -k "$out" | cut -f1)" -lt 1024 ]; check "huge sparse file: still sparse" 0 $?
"$build/truv-mail" --drive "$work/game" show >"$work/show" 2>"$work/err"
check "huge sparse file: truv-mail show exit" 0 $?
grep -q 4294967296 "$work/show"; check "huge sparse file: truv-mail show tells its length" 0 $?

fresh_drive
ln -s /dev/zero "$out"
timeout 20 "$build/truv-mail" --drive "$work/game" show >/dev/null 2>"$work/err"
check "device: truv-mail show exit, without reading it" 1 $?
grep -q 'not a regular file' "$work/err"; check "device: truv-mail show message" 0 $?

fresh_drive
printf 'left by a killed run' >"$work/game/TRUV/.TRUV-OUT.DAT.truv-k1lled"
give_up; check "leftover: exit" 0 $?
[ ! -e "$work/game/TRUV/.TRUV-OUT.DAT.truv-k1lled" ]; check "leftover: removed" 0 $?

# Twenty players added and the sound option set at once: every record kept.
fresh_drive
for n in $(seq 20); do
  "$build/truv-reg" --drive "$work/game" add-player "PLAYER $n" >/dev/null 2>>"$work/err" &
  [ $((n % 5)) -eq 0 ] && "$build/truv-reg" --drive "$work/game" set-sound ON >/dev/null 2>>"$work/err" &
done
wait
registry=$(fold -w 80 "$work/game/TRUV/TRUV-CFG.DAT")
check "concurrent writers: players kept" 20 "$(grep -c '^RNPLAYER' <<<"$registry")"
check "concurrent writers: one sound record" 1 "$(grep -c '^OON' <<<"$registry")"

[ "$failures" -eq 0 ] && echo "record_files: all checks passed"
exit "$failures"
