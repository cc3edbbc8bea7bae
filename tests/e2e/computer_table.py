"""A four-player game at one PC in truv-headless: players 2, 3 and 4 are the
computer (--computer 2,3,4), player 1 is a person whose keys are found turn by
turn: the run is replayed with the keys so far until it waits for player 1,
whose move truv-ai gives for the board read off the end screenshot.

usage: computer_table.py BUILD WORK   (prints the checks' failures; exit 1 on any)
"""
import os
import struct
import subprocess
import sys
import zlib

CLOCK = "1995-05-14 14:05:33"
COLOURS = {12: "1", 14: "2", 10: "3", 11: "4"}


def read_png(path):
    """The 640 x 350 palette PNG the harness writes: rows of colour numbers."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            left = row[x - 1] if x else 0
            up = previous[x]
            corner = previous[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[x] = (row[x] + pred) & 255
        rows.append(row)
        previous = row
    return rows


def board_and_cursor(pixels):
    rows, cursor = [], None
    for r in range(1, 9):
        cells = ""
        for c in range(1, 9):
            cells += COLOURS.get(pixels[30 * r + 24][31 * c + 64], ".")
            left, right, top, bottom = 31 * c + 48, 31 * c + 79, 30 * r + 8, 30 * r + 38
            mx, my = (left + right) // 2, (top + bottom) // 2
            if all(pixels[y][x] == 15 for x, y in ((mx, top), (mx, bottom), (left, my), (right, my))):
                cursor = (r, c)
        rows.append(cells)
    return "/".join(rows), cursor


def run_game(build, work, keys):
    shot, text = os.path.join(work, "end.png"), os.path.join(work, "text")
    done = subprocess.run(
        [os.path.join(build, "truv-headless"), "--computer", "2,3,4", "--level", "3",
         "--clock", CLOCK, "--keys", " ".join(keys), "--screenshot", shot, "--text-log", text],
        cwd=os.path.join(work, "game"), capture_output=True, text=True)
    with open(text, encoding="latin-1") as f:
        return done.returncode, done.stderr, f.read().splitlines(), shot


def keys_to(cursor, target):
    (r, c), (tr, tc) = cursor, target
    keys = ["Down"] * max(tr - r, 0) + ["Up"] * max(r - tr, 0)
    return keys + ["Right"] * max(tc - c, 0) + ["Left"] * max(c - tc, 0) + ["Enter"]


def main():
    build, work = sys.argv[1], sys.argv[2]
    keys = ["4", '"ANN"', "Enter"]
    failures = []
    for _ in range(100):
        code, err, text, shot = run_game(build, work, keys)
        if code == 0 or text and "Game over" in text[-1] and code != 3:
            break
        if code != 3:
            failures.append("exit %d: %s" % (code, err.strip()))
            break
        if "Game over" in text[-1] or "Results" in "".join(text[-2:]):
            keys += ["Space", "N"]
            continue
        board, cursor = board_and_cursor(read_png(shot))
        if cursor is None:
            failures.append("waits without the cursor: " + text[-1])
            break
        move = subprocess.run(
            [os.path.join(build, "truv-ai"), "move", "--players", "4", "--to-move", "1",
             "--board", board, "--level", "5"], capture_output=True, text=True).stdout.split()
        keys += ["Esc", "P"] if move == ["pass"] else keys_to(cursor, (int(move[0]), int(move[1])))
    if code != 0:
        failures.append("the game did not end: exit %d" % code)
    shown = "\n".join(text)
    for name in ("COMPUTER 2", "COMPUTER 3", "COMPUTER 4", "Game over"):
        if name not in shown:
            failures.append("never shown: " + name)
    if "Invalid" in shown:
        failures.append("a move was refused")
    if keys.count("Enter") < 2:
        failures.append("the person never moved: %s" % keys)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
