"""The player aids in truv-headless (--aids): the hint frames truv-ai's move,
undo gives the screen and the files of a run that never played the move taken
back (hot seat and against the computer), and the counts are written beside
the board.

usage: aids_table.py BUILD WORK   (prints the checks' failures; exit 1 on any)
"""
import filecmp
import os
import shutil
import subprocess
import sys

from computer_table import CLOCK, board_and_cursor, keys_to, read_png

SEED = str(14 * 3600 + 5 * 60 + 33)  # the clock's seconds since midnight seed the hint
HOT_SEAT = ["2", '"AL"', "Enter", '"BO"', "Enter"]
MOVES = [keys_to((1, 1), (3, 5)), keys_to((3, 5), (3, 6)), keys_to((3, 6), (5, 3))]


def run(build, work, name, options, keys):
    """Plays the keys in a game folder of its own; the screenshot, text log and folder."""
    game = os.path.join(work, name)
    shutil.copytree(os.path.join(work, "game"), game)
    shot, text = os.path.join(work, name + ".png"), os.path.join(work, name + ".txt")
    done = subprocess.run(
        [os.path.join(build, "truv-headless"), *options, "--clock", CLOCK,
         "--keys", " ".join(keys), "--screenshot", shot, "--text-log", text],
        cwd=game, capture_output=True, text=True)
    with open(text, encoding="latin-1") as f:
        lines = f.read().splitlines()
    return done.returncode, shot, lines, game


def framed_squares(pixels, colour):
    squares = []
    for r in range(1, 9):
        for c in range(1, 9):
            left, right, top, bottom = 31 * c + 48, 31 * c + 79, 30 * r + 8, 30 * r + 38
            mx, my = (left + right) // 2, (top + bottom) // 2
            if all(pixels[y][x] == colour for x, y in ((mx, top), (mx, bottom), (left, my), (right, my))):
                squares.append((r, c))
    return squares


def same_folders(a, b):
    compare = filecmp.dircmp(a, b)
    if compare.left_only or compare.right_only or compare.diff_files or compare.funny_files:
        return False
    return all(same_folders(os.path.join(a, d), os.path.join(b, d)) for d in compare.common_dirs)


def check_hint(build, work, failures):
    code, shot, _, _ = run(build, work, "hint", ["--aids", "hint", "--level", "4"], HOT_SEAT + ["H"])
    pixels = read_png(shot)
    board, _ = board_and_cursor(pixels)
    move = subprocess.run(
        [os.path.join(build, "truv-ai"), "move", "--players", "2", "--to-move", "1", "--board", board,
         "--level", "4", "--seed", SEED], capture_output=True, text=True).stdout.split()
    expected = [(int(move[0]), int(move[1]))]
    if code != 3 or framed_squares(pixels, 10) != expected:
        failures.append("hint: exit %d, framed %s, truv-ai %s" % (code, framed_squares(pixels, 10), expected))


def check_undo(build, work, failures, name, options, undone, never):
    code_a, shot_a, _, game_a = run(build, work, name + "-undone", options, undone)
    code_b, shot_b, _, game_b = run(build, work, name + "-never", options, never)
    if (code_a, code_b) != (3, 3):
        failures.append("%s: exit codes %d and %d" % (name, code_a, code_b))
    if not filecmp.cmp(shot_a, shot_b, shallow=False):
        failures.append(name + ": the screen differs from a run that never played the move")
    if not same_folders(game_a, game_b):
        failures.append(name + ": the files differ from a run that never played the move")


def check_counts(build, work, failures):
    code, _, lines, _ = run(build, work, "counts", ["--aids", "counts"], HOT_SEAT + MOVES[0])
    for line in ("7 4 12 04", "11 4 14 01"):
        if line not in lines:
            failures.append("counts: never written: " + line)
    if code != 3:
        failures.append("counts: exit %d" % code)


def computer_reply_keys(build, work):
    """The person's second move against the computer at seat 2, from the screen it waits on."""
    _, shot, _, _ = run(build, work, "first", ["--computer", "2"], ["2", '"AL"', "Enter"] + MOVES[0])
    board, cursor = board_and_cursor(read_png(shot))
    move = subprocess.run(
        [os.path.join(build, "truv-ai"), "move", "--players", "2", "--to-move", "1", "--board", board,
         "--level", "1"], capture_output=True, text=True).stdout.split()
    return keys_to(cursor, (int(move[0]), int(move[1])))


def main():
    build, work = sys.argv[1], sys.argv[2]
    failures = []
    check_hint(build, work, failures)
    check_undo(build, work, failures, "hot-seat", ["--aids", "undo,hint,counts"],
               HOT_SEAT + MOVES[0] + MOVES[1] + MOVES[2] + ["U"], HOT_SEAT + MOVES[0] + MOVES[1])
    against = ["2", '"AL"', "Enter"] + MOVES[0]
    check_undo(build, work, failures, "computer", ["--computer", "2", "--aids", "undo,counts"],
               against + computer_reply_keys(build, work) + ["U"], against)
    check_counts(build, work, failures)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
