#!/usr/bin/env bash
# A short four-player LocalMode game in truv's real window on a virtual X
# server, typed key by key. The window's picture is checked against the
# headless build's picture of the same keys: counters in the players' colours
# at the cell centres after the 4:3 scaling, the rest of the screen where it
# belongs, edges crisp. Alt+Enter goes full screen (letterboxed, still 4:3 and
# crisp) and back; "n" after the game ends the run; closing the window ends a
# second run. TRUV_TRACE tells when the game sleeps, so each key goes in only
# once the game waits for it.
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
source "$here/lib/x_session.sh"
source "$here/lib/window_driver.sh"
require_x_tools xwd convert xwininfo xprop python3 openbox

# The plan of the game and the pixel checks. The moves are chosen; their
# legality, the turn order and the boards they leave come from the rules of
# local_game_keys.py.
cat >"$work/game.py" <<'PY'
import sys

PLAYER_KEYS = "4"
NAMES = ["ann", "bob", "cy", "di"]
# Player 3 captures the last counters of the others with the eleventh move.
MOVES = [(7, 5), (2, 3), (1, 2), (3, 2), (8, 5), (2, 4), (2, 1), (2, 2), (1, 4), (2, 5), (2, 6)]
START = ["        ", "        ", "   4    ", "  312   ", "   213  ", "    4   ", "        ",
         "        "]
COUNTER_RGB = {1: (0xFF, 0x55, 0x55), 2: (0xFF, 0xFF, 0x55), 3: (0x55, 0xFF, 0x55),
               4: (0x55, 0xFF, 0xFF)}
EGA = {(r, g, b) for r, g, b in [
    (0, 0, 0), (0, 0, 0xAA), (0, 0xAA, 0), (0, 0xAA, 0xAA), (0xAA, 0, 0), (0xAA, 0, 0xAA),
    (0xAA, 0x55, 0), (0xAA, 0xAA, 0xAA), (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF),
    (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF),
    (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]}


def board_text(board):
    return "".join("".join(" " if v == 0 else str(v) for v in board[r][1:9]) + "\n"
                   for r in range(1, 9))


def plan(out_dir):
    """Writes the key steps (one xdotool action and its key-script tokens a
    line), and the boards after the set-up and after the last move."""
    import local_game_keys as rules
    board = [[0] * 9] + [[0] + [0 if ch == " " else int(ch) for ch in row] for row in START]
    steps = [("key " + PLAYER_KEYS, PLAYER_KEYS)]
    for name in NAMES:
        steps += [("type " + name, '"%s"' % name), ("key Return", "Enter")]
    setup = board_text(board)
    player, cursor = 1, (1, 1)
    arrows = {"Down": "Down", "Up": "Up", "Right": "Right", "Left": "Left"}
    for number, (row, col) in enumerate(MOVES, 1):
        if (row, col) not in rules.legal_squares(board, player):
            raise SystemExit("move %d (%d, %d) is not legal for player %d"
                             % (number, row, col, player))
        keys = (["Down"] * max(0, row - cursor[0]) + ["Up"] * max(0, cursor[0] - row) +
                ["Right"] * max(0, col - cursor[1]) + ["Left"] * max(0, cursor[1] - col))
        steps += [("key " + k, arrows[k]) for k in keys] + [("key Return", "Enter")]
        cursor = (row, col)
        for dr, dc in rules.DIRECTIONS:
            for r, c in rules.captured_line(board, player, row, col, dr, dc):
                board[r][c] = player
        board[row][col] = player
        left = [p for p in (1, 2, 3, 4) if rules.has_counters(board, p)]
        if (len(left) == 1) != (number == len(MOVES)):
            raise SystemExit("the game was meant to be won by the last move")
        player = player % 4 + 1
        while not rules.has_counters(board, player):
            player = player % 4 + 1
    with open(out_dir + "/steps", "w") as out:
        out.writelines("%s\t%s\n" % step for step in steps)
    with open(out_dir + "/setup.board", "w") as out:
        out.write(setup)
    with open(out_dir + "/end.board", "w") as out:
        out.write(board_text(board))


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":  # a comment runs to the end of its line
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:at + 1 + width * height * 3]
    return width, height, pixels


def picture_area(width, height):
    w = min(width, height * 4 // 3)
    h = min(height, width * 3 // 4)
    return (width - w) // 2, (height - h) // 2, w, h


def check(shot_path, reference_path, board_path):
    """Compares the window's picture with the 640 x 350 page it shows."""
    width, height, shot = read_ppm(shot_path)
    ref_width, ref_height, ref = read_ppm(reference_path)
    assert (ref_width, ref_height) == (640, 350)
    ax, ay, aw, ah = picture_area(width, height)
    problems = []

    def at(x, y):
        i = (y * width + x) * 3
        return tuple(shot[i:i + 3])

    def source(x, y):
        i = (y * 640 + x) * 3
        return tuple(ref[i:i + 3])

    def shown(sx, sy):  # the window pixel at the centre of page pixel (sx, sy)
        return at(ax + (2 * sx + 1) * aw // 1280, ay + (2 * sy + 1) * ah // 700)

    board = [line.rstrip("\n").ljust(8) for line in open(board_path)]
    for r in range(1, 9):
        for c in range(1, 9):
            sx, sy = 31 * c + 64, 30 * r + 24
            cell = board[r - 1][c - 1]
            got = shown(sx, sy)
            if cell != " " and got != COUNTER_RGB[int(cell)]:
                problems.append("cell (%d, %d): %s, expected player %s's colour"
                                % (r, c, got, cell))
            if cell == " " and got in COUNTER_RGB.values():
                problems.append("cell (%d, %d) is empty but shows a counter colour" % (r, c))
            if got != source(sx, sy):
                problems.append("cell (%d, %d) differs from the page" % (r, c))

    # Every page pixel amid others of its colour shows in that colour.
    wrong = 0
    for sy in range(1, 349):
        for sx in range(1, 639):
            colour = source(sx, sy)
            if all(source(sx + dx, sy + dy) == colour for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                wrong += shown(sx, sy) != colour
    if wrong:
        problems.append("%d page pixels are not shown where they belong" % wrong)

    outside_x = list(range(ax)) + list(range(ax + aw, width))
    outside_y = list(range(ay)) + list(range(ay + ah, height))
    borders = [(x, y) for y in range(height) for x in outside_x]
    borders += [(x, y) for x in range(width) for y in outside_y]
    if any(at(x, y) != (0, 0, 0) for x, y in borders):
        problems.append("the border around the picture is not black")

    # Crisp: an edge blends at most one pixel; a smooth stretch blurs it over several.
    def blurred(line):
        run = longest = 0
        for colour in line:
            run = run + 1 if colour not in EGA else 0
            longest = max(longest, run)
        return longest > 1
    for c in range(1, 9):
        if blurred([at(ax + (2 * (31 * c + 64) + 1) * aw // 1280, y) for y in range(ay, ay + ah)]):
            problems.append("column of cell %d is blurred" % c)
    for r in range(1, 9):
        if blurred([at(x, ay + (2 * (30 * r + 24) + 1) * ah // 700) for x in range(ax, ax + aw)]):
            problems.append("row of cell %d is blurred" % r)
    for problem in problems[:12]:
        print("FAIL %s: %s" % (shot_path.rsplit("/", 1)[-1], problem))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    if sys.argv[1] == "plan":
        sys.path.insert(0, sys.argv[3])
        plan(sys.argv[2])
    else:
        check(*sys.argv[2:5])
PY
python3 "$work/game.py" plan "$work" "$source_dir/tests/e2e" || exit 1

# A screen that is not 4:3, so that full screen letterboxes the picture.
start_xvfb 1920x1080
# Full screen is the window manager's to grant.
start_window_manager

cp -r "$build/game" "$work/game" || { echo "FAIL: no game directory in $build"; exit 1; }
ignore_dbus_leaks

# The pages the window must show, from the headless build with the same keys.
headless_keys=$(cut -f 2 "$work/steps" | tr '\n' ' ')
setup_steps=$((1 + 2 * 4))
reference() {  # reference NAME KEYS: page 0 once the keys are used up
  (cd "$work/game" && "$build/truv-headless" --keys "$2" --screenshot "$work/$1.png" 2>/dev/null)
  check "headless run to the $1 ends when its keys do" 3 $?
  convert "$work/$1.png" -depth 8 "ppm:$work/$1.ppm"
}
reference setup_page "$(cut -f 2 "$work/steps" | head -n "$setup_steps" | tr '\n' ' ')"
reference end_page "$headless_keys"

shot() {  # shot NAME: the window's picture as NAME.ppm
  xwd -id "$window" -silent 2>/dev/null | convert xwd:- -depth 8 "ppm:$work/$1.ppm" 2>/dev/null
}

size() { xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }

wait_for_size() {  # wait_for_size WIDTHxHEIGHT: the window takes the size and redraws
  for _ in $(seq 100); do
    [ "$(size)" = "$1" ] && break
    sleep 0.05
  done
  check "window size" "$1" "$(size)"
  settle "$1"
}

# 1. The game, Alt+Enter twice, then "n".
start_game game
if [ -n "$window" ]; then
  settle
  check "window size at the start" 1280x960 "$(size)"
  step=0
  while IFS=$'\t' read -r action _; do
    press ${action% *} "${action#* }" || break
    step=$((step + 1))
    if [ "$step" = "$setup_steps" ]; then
      shot setup
      python3 "$work/game.py" check "$work/setup.ppm" "$work/setup_page.ppm" "$work/setup.board" ||
        fail "the starting counters are not shown as they should be"
    fi
  done <"$work/steps"
  shot end
  python3 "$work/game.py" check "$work/end.ppm" "$work/end_page.ppm" "$work/end.board" ||
    fail "the board after the winning move is not shown as it should be"

  press key alt+Return
  wait_for_size 1920x1080
  check "full screen covers the screen" "0 0" "$(xwininfo -id "$window" |
    awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')"
  shot full
  python3 "$work/game.py" check "$work/full.ppm" "$work/end_page.ppm" "$work/end.board" ||
    fail "full screen does not show the picture at 4:3, crisp"
  press key alt+Return
  wait_for_size 1280x960
  shot back
  python3 "$work/game.py" check "$work/back.ppm" "$work/end_page.ppm" "$work/end.board" ||
    fail "the window does not show the picture again after full screen"

  xdotool key n
  wait_for_exit
  check "exit code after n" 0 "$exit_code"
  check "nothing on standard error after n" "" "$(cat "$work/game.err")"
  # The trace: a frame is on screen before the game first sleeps, and every
  # key press (Alt counts as one) was seen.
  check "first trace event" "present 1280x960" "$(awk 'NR == 1 {print $2, $3}' "$trace")"
  check "key presses traced" "$((keys_sent + 1))" "$(grep -c ' key$' "$trace")"
fi

# 2. Closing the window in the middle of the set-up, as a window manager asks it.
start_game close
if [ -n "$window" ]; then
  settle
  press key 3
  press type ann
  python3 "$here/lib/close_window.py" "$window" || fail "could not send the close request"
  wait_for_exit
  check "exit code after closing the window" 0 "$exit_code"
  check "nothing on standard error after closing" "" "$(cat "$work/close.err")"
fi

[ "$failures" -eq 0 ] && echo "window game test passed"
[ "$failures" -eq 0 ]
