#!/usr/bin/env bash
# cmake --install: the game behind its launcher, the tools, the pictures, the desktop
# entry and the icon. The launcher makes the player's game directory on the first
# start, puts missing pictures back later without touching the player's files, runs
# the game there (or in TRUV_DRIVE), and still works when the installed tree moves.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL cmake --install"; exit 1; }
prefix=$work/prefix
for file in bin/truv bin/truv-reg bin/truv-mail bin/truv-art bin/truv-headless libexec/truv/truv \
            libexec/truv/truv-reg libexec/truv/truv-mail \
            share/applications/truv.desktop share/icons/hicolor/scalable/apps/truv.svg; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
pictures="BOARD.001 BOARD.002 BOARD.003 BOARD.004 BUBBLE.001 BUBBLE.002 BUBBLE.003 BUBBLE.004
          NPH.FCE NPY.FCE TRUV/CHARS.SET"
for picture in $pictures; do
  cmp -s "$build/game/$picture" "$prefix/share/truv/$picture" || fail "picture $picture not installed"
done
check "nothing but pictures shared" 11 "$(find "$prefix/share/truv" -type f | wc -l)"
grep -qx "Exec=truv" "$prefix/share/applications/truv.desktop" || fail "desktop entry runs truv"
grep -qx "Icon=truv" "$prefix/share/applications/truv.desktop" || fail "desktop entry names the icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/truv.desktop" || fail "desktop entry is valid"
fi
grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/truv.svg" || fail "the icon is an SVG"
"$prefix/bin/truv-reg" --help >/dev/null || fail "installed truv-reg runs"
"$prefix/bin/truv-mail" --help >/dev/null || fail "installed truv-mail runs"

# Starts the launcher with the given environment, waits until it has become the
# game, and prints the game's directory and TRUV_DRIVE; then ends the game.
start() {  # start LAUNCHER VAR=VALUE...
  local launcher=$1
  shift
  env "$@" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$launcher" >"$work/game.log" 2>&1 &
  game_pid=$!
  local game
  game=$(dirname "$(dirname "$launcher")")/libexec/truv/truv
  for _ in $(seq 100); do
    [ "$(readlink "/proc/$game_pid/exe" 2>/dev/null)" = "$(readlink -f "$game")" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  sleep 0.2
  if kill -0 "$game_pid" 2>/dev/null; then
    echo "$(readlink "/proc/$game_pid/cwd") $(tr '\0' '\n' <"/proc/$game_pid/environ" | grep '^TRUV_DRIVE=')"
    kill "$game_pid"
  else
    echo "ended: $(cat "$work/game.log")"
  fi
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

data=$work/data/truv
check "first start" "$data TRUV_DRIVE=$data" \
  "$(start "$prefix/bin/truv" -u TRUV_DRIVE XDG_DATA_HOME="$work/data")"
for picture in $pictures; do
  cmp -s "$prefix/share/truv/$picture" "$data/$picture" || fail "first start: $picture missing"
done
[ -d "$data/TRUV" ] || fail "first start: no TRUV folder"

cp "$data/BOARD.002" "$data/BOARD.001"  # the player's own picture
printf 'registry' >"$data/TRUV/TRUV-CFG.DAT"
rm "$data/NPH.FCE"
check "later start" "$data TRUV_DRIVE=$data" \
  "$(start "$prefix/bin/truv" -u TRUV_DRIVE XDG_DATA_HOME="$work/data")"
cmp -s "$data/BOARD.002" "$data/BOARD.001" || fail "the player's picture stays"
check "the registry stays" "registry" "$(cat "$data/TRUV/TRUV-CFG.DAT")"
cmp -s "$prefix/share/truv/NPH.FCE" "$data/NPH.FCE" || fail "a missing picture is put back"
check "no half copies" "" "$(find "$data" -name '*.new.*')"

"$prefix/bin/truv-art" "$work/drive" >/dev/null
check "TRUV_DRIVE" "$work/drive TRUV_DRIVE=$work/drive" \
  "$(start "$prefix/bin/truv" XDG_DATA_HOME="$work/other" TRUV_DRIVE="$work/drive")"
[ -e "$work/other" ] && fail "with TRUV_DRIVE the launcher made a game directory"
check "relative TRUV_DRIVE" "$work/drive TRUV_DRIVE=$work/drive" \
  "$(cd "$work" && start "$prefix/bin/truv" XDG_DATA_HOME="$work/other" TRUV_DRIVE=drive)"

check "HOME" "$work/home/.local/share/truv TRUV_DRIVE=$work/home/.local/share/truv" \
  "$(start "$prefix/bin/truv" -u XDG_DATA_HOME -u TRUV_DRIVE HOME="$work/home")"

# The installed tools work on the same game directory as the installed game,
# unless TRUV_DRIVE or --drive names another; they stay in the current folder.
tools_data=$work/tools-data/truv
XDG_DATA_HOME="$work/tools-data" "$prefix/bin/truv-reg" set-local ANN >/dev/null ||
  fail "installed truv-reg set-local"
grep -q "^AANN " "$tools_data/TRUV/TRUV-CFG.DAT" 2>/dev/null ||
  fail "installed truv-reg does not write the game directory's registry"
cmp -s "$prefix/share/truv/BOARD.001" "$tools_data/BOARD.001" ||
  fail "installed truv-reg does not make the game directory whole"
XDG_DATA_HOME="$work/tools-data" "$prefix/bin/truv-mail" new --sender ANN >/dev/null ||
  fail "installed truv-mail new"
[ -f "$tools_data/TRUV/TRUV-IN.DAT" ] || fail "installed truv-mail new writes elsewhere"
# The check reads the game directory's registry, which names the local player.
XDG_DATA_HOME="$work/tools-data" "$prefix/bin/truv-mail" check >"$work/check"
grep -q "names no local player" "$work/check" && fail "installed truv-mail check reads another registry"
grep -q "new game" "$work/check" || grep -q "nobody to play against" "$work/check" ||
  { fail "installed truv-mail check does not see the new game"; cat "$work/check"; }
mkdir -p "$work/elsewhere/TRUV" "$work/named/TRUV"
(cd "$work" && XDG_DATA_HOME="$work/tools-data" "$prefix/bin/truv-reg" --drive elsewhere \
  set-local BOB >/dev/null) || fail "installed truv-reg --drive"
grep -q "^ABOB " "$work/elsewhere/TRUV/TRUV-CFG.DAT" 2>/dev/null || fail "--drive does not win"
(cd "$work" && XDG_DATA_HOME="$work/tools-data" TRUV_DRIVE=named "$prefix/bin/truv-reg" \
  set-local CAT >/dev/null) || fail "installed truv-reg with TRUV_DRIVE"
grep -q "^ACAT " "$work/named/TRUV/TRUV-CFG.DAT" 2>/dev/null || fail "TRUV_DRIVE does not win"
grep -q "^AANN " "$tools_data/TRUV/TRUV-CFG.DAT" || fail "the game directory's registry changed"

mv "$prefix" "$work/moved"
check "moved tree" "$data TRUV_DRIVE=$data" \
  "$(start "$work/moved/bin/truv" -u TRUV_DRIVE XDG_DATA_HOME="$work/data")"

[ "$failures" -eq 0 ] && echo "tools install: all checks passed"
exit "$failures"
