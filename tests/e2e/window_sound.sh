#!/usr/bin/env bash
# The speaker of truv's window: a move that captures nothing sounds the short
# rejection note, written here through SDL's disk audio driver, and once it has
# died away the audio device is closed again, so no thread is left to wake: only
# the game's own and the one that sleeps until a SIGTERM comes.
set -u
build=$(cd "$1" && pwd)

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/x_session.sh"
require_x_tools python3

start_xvfb 1600x1200

cp -r "$build/game" "$work/game"
ignore_dbus_leaks

(cd "$work/game" && TRUV_DRIVE="$work/game" SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$work/audio.raw" exec "$build/truv") 2>"$work/err" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^TRUV REVERSI V1\.0$' 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "FAIL: no window appeared"; exit 1; }

threads() { ls "/proc/$game_pid/task" | wc -l; }
idle_threads=2
press() {  # press KEY...: one key at a time, each after the game has had time to ask
  for key in "$@"; do
    sleep 0.4
    xdotool key --window "$window" "$key"
  done
}

# Two players named A and B; then Enter on the top left square, which captures nothing.
press Return a Return b Return
sleep 0.4
check "threads before any sound" "$idle_threads" "$(threads)"
press Return
sleep 0.2
[ -s "$work/audio.raw" ] || fail "no audio was written"
# The note and a moment of silence pass; then the device goes and its thread with it.
for _ in $(seq 50); do
  [ "$(threads)" = "$idle_threads" ] && break
  sleep 0.1
done
check "threads once the note has died away" "$idle_threads" "$(threads)"

press Escape
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
wait "$game_pid"
check "exit code" 0 $?
game_pid=""
# SDL's disk driver announces itself; nothing else may be said.
check "standard error" "" "$(grep -v -E '^CRITICAL: +(You are using the SDL disk|Writing to file)' "$work/err")"

# A quarter note at tempo 200 is 300 ms: 13,230 samples at 44.1 kHz, of which
# 7/8 sound. C of octave 4 on the PC timer is 1193182 / 4561 Hz.
python3 - "$work/audio.raw" <<'PY' || failures=$((failures + 1))
import struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
sounding = [i for i, s in enumerate(samples) if s != 0]
problems = []
if not sounding:
    problems.append("the audio is silent")
else:
    first, last = sounding[0], sounding[-1]
    if len(sounding) != 11576 or last - first + 1 != 11576:
        problems.append("%d sounding samples from %d to %d, expected 11576 in a row"
                        % (len(sounding), first, last))
    if max(abs(s) for s in samples) > 8000:
        problems.append("too loud: %d" % max(abs(s) for s in samples))
    rising = sum(1 for i in range(first + 1, last + 1) if samples[i - 1] < 0 < samples[i])
    heard_hz = rising / (11576 / 44100.0)
    if abs(heard_hz - 1193182 / 4561) > 5:
        problems.append("pitch %.1f Hz, expected 261.6 Hz" % heard_hz)
for problem in problems:
    print("FAIL", problem)
sys.exit(1 if problems else 0)
PY

[ "$failures" -eq 0 ] && echo "window sound test passed"
[ "$failures" -eq 0 ]
