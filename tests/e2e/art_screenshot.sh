#!/usr/bin/env bash
# truv-art draws a game directory in which truv-headless starts and shows the game screen.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"

"$build/truv-art" "$work/game"; check "truv-art exit" 0 $?
for name in BOARD.001 BOARD.002 BOARD.003 BOARD.004 BUBBLE.001 BUBBLE.002 BUBBLE.003 \
  BUBBLE.004 NPH.FCE NPY.FCE TRUV/CHARS.SET; do
  check "$name signature" "fd" "$(head -c 1 "$work/game/$name" | od -An -tx1 | tr -d ' ')"
done
"$build/truv-art" 2>/dev/null; check "truv-art without a directory" 2 $?

(cd "$work/game" && "$build/truv-headless" --drive "$work/game" --keys Esc \
  --screenshot "$work/s.png" 2>"$work/err")
check "truv-headless exit" 0 $?
check "truv-headless errors" "" "$(cat "$work/err")"
check "screenshot written" yes "$([ -s "$work/s.png" ] && echo yes || echo no)"

# A few pixels of the game screen: a black cell centre, a white turn marker edge,
# and the board frame around the grid, which is neither black nor white.
[ -s "$work/s.png" ] && python3 - "$work/s.png" <<'PY' || failures=$((failures + 1))
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
pos, idat, width, height, palette = 8, b'', 0, 0, []
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR':
        width, height, depth, colour_type = struct.unpack('>IIBB', body[:10])
        assert (depth, colour_type) == (8, 3), 'not an 8-bit indexed PNG'
    elif kind == b'PLTE':
        palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
    elif kind == b'IDAT':
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
stride = width + 1
rows, previous = [], bytearray(width)
for y in range(height):
    kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
    for x in range(width):
        left = line[x - 1] if x else 0
        up, corner = previous[x], previous[x - 1] if x else 0
        if kind == 1: line[x] = (line[x] + left) & 255
        elif kind == 2: line[x] = (line[x] + up) & 255
        elif kind == 3: line[x] = (line[x] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
            line[x] = (line[x] + pred) & 255
    rows.append(line)
    previous = line
def colour(x, y):
    return palette[rows[y][x]]
failed = []
if (width, height) != (640, 350): failed.append('size %dx%d' % (width, height))
if colour(95, 54) != (0, 0, 0): failed.append('cell centre %s' % (colour(95, 54),))
if colour(622, 40) != (255, 255, 255): failed.append('marker edge %s' % (colour(622, 40),))
if colour(72, 150) in ((0, 0, 0), (255, 255, 255)): failed.append('board frame %s' % (colour(72, 150),))
for f in failed: print('FAIL pixel:', f)
sys.exit(1 if failed else 0)
PY

[ "$failures" -eq 0 ] && echo "art_screenshot: all checks passed"
exit "$failures"
