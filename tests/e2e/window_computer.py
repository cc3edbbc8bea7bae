"""A person plays a whole two-player game against truv --computer 2 --level
LEVEL in a real window on a virtual X server of its own. The person looks at
the window (xwd) when the game waits for a key, takes a move as a beginner
would (truv-ai at level 1) and types it key by key at a person's pace; at the
end of the game a key and N end the run.

usage: window_computer.py BUILD WORK LEVEL   (prints the failures; exit 1 on any)
"""
import os
import shutil
import subprocess
import sys
import time

from computer_table import keys_to

PERSON_KEY_PAUSE_S = 0.15
COLOURS = {(0xFF, 0x55, 0x55): "1", (0xFF, 0xFF, 0x55): "2"}
XDOTOOL_KEYS = {"Down": "Down", "Up": "Up", "Left": "Left", "Right": "Right", "Enter": "Return",
                "Esc": "Escape", "P": "p", "Space": "space", "N": "n"}


class Window:
    def __init__(self, build, work, level):
        self.build, self.work, self.level = build, work, level
        self.processes, self.keys_sent = [], 0
        self.trace = os.path.join(work, "trace")

    def start(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24",
                                 "-nolisten", "tcp"], pass_fds=[write_end],
                                stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            self.env = dict(os.environ, DISPLAY=":" + display.readline().strip())
        # Openbox runs its --startup command once it takes map requests (see
        # lib/window_driver.sh).
        ready = os.path.join(self.work, "wm.ready")
        self.processes.append(subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + ready],
                                               env=self.env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        for _ in range(1800):
            if os.path.exists(ready):
                break
            time.sleep(0.1)
        game = os.path.join(self.work, "game")
        open(self.trace, "w").close()
        self.errors = open(os.path.join(self.work, "err"), "w+")
        self.game = subprocess.Popen(
            [os.path.join(self.build, "truv"), "--computer", "2", "--level", str(self.level)],
            cwd=game, stderr=self.errors,
            env=dict(self.env, TRUV_DRIVE=game, TRUV_TRACE=self.trace, SDL_AUDIODRIVER="dummy"))
        self.processes.append(self.game)
        found = subprocess.run(["timeout", "120", "xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.game.pid), "--name", "^TRUV REVERSI"], env=self.env,
                               capture_output=True, text=True).stdout.split()
        if not found:
            return False
        self.window = found[0]
        subprocess.run(["timeout", "5", "xdotool", "windowactivate", "--sync", self.window],
                       env=self.env, capture_output=True)
        return True

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()

    def asleep(self):
        """The game has taken every key sent and waits for the next."""
        keys, last = 0, ""
        with open(self.trace) as trace:
            for line in trace:
                event = line.split()[1:2]
                if event == ["key"]:
                    keys += 1
                if event:
                    last = event[0]
        return keys >= self.keys_sent and last == "wait"

    def settle(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.asleep() or self.game.poll() is not None:
                return True
            time.sleep(0.05)
        return False

    def press(self, key):
        time.sleep(PERSON_KEY_PAUSE_S)
        subprocess.run(["xdotool", "key", XDOTOOL_KEYS.get(key, key)], env=self.env)
        self.keys_sent += 1

    def type_keys(self, keys):
        for key in keys:
            self.press(key)
        return self.settle(120)

    def screen(self):
        """The window's picture as rows of RGB triples, and its size."""
        ppm = subprocess.run("xwd -silent -id %s | convert xwd:- -depth 8 ppm:-" % self.window,
                             shell=True, env=self.env, capture_output=True).stdout
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            if ppm[at:at + 1] == b"#":  # a comment runs to the end of its line
                at = ppm.index(b"\n", at)
                continue
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        width, height = int(fields[1]), int(fields[2])
        return width, height, ppm[at + 1:]

    def board_and_cursor(self):
        """The board as truv-ai reads it and the cursor square, from the 640 x 350 picture
        shown at 4:3 in the middle of the window."""
        width, height, pixels = self.screen()
        w, h = min(width, height * 4 // 3), min(height, width * 3 // 4)
        left, top = (width - w) // 2, (height - h) // 2

        def at(x, y):
            i = ((top + (2 * y + 1) * h // 700) * width + left + (2 * x + 1) * w // 1280) * 3
            return tuple(pixels[i:i + 3])

        rows, cursor = [], None
        for r in range(1, 9):
            cells = ""
            for c in range(1, 9):
                cells += COLOURS.get(at(31 * c + 64, 30 * r + 24), ".")
                cl, cr, ct, cb = 31 * c + 48, 31 * c + 79, 30 * r + 8, 30 * r + 38
                mx, my = (cl + cr) // 2, (ct + cb) // 2
                if all(at(x, y) == (255, 255, 255) for x, y in ((mx, ct), (mx, cb), (cl, my), (cr, my))):
                    cursor = (r, c)
            rows.append(cells)
        return "/".join(rows), cursor


def ai_move(build, board, player):
    return subprocess.run(
        [os.path.join(build, "truv-ai"), "move", "--players", "2", "--to-move", str(player),
         "--board", board, "--level", "1"], capture_output=True, text=True).stdout.split()


def game_over(build, board):
    """One colour alone, no empty square, or neither player with a move."""
    squares = board.replace("/", "")
    if "." not in squares or "1" not in squares or "2" not in squares:
        return True
    return all(ai_move(build, board, player) == ["pass"] for player in (1, 2))


def play(build, window, failures):
    if not window.settle(120) or not window.type_keys(["2"]) or not window.type_keys(list("ann") + ["Enter"]):
        failures.append("the set-up questions were not asked")
        return
    moves, board = 0, ""
    for _ in range(80):
        board, cursor = window.board_and_cursor()
        if cursor is None:
            if not game_over(build, board):
                failures.append("waits without the cursor before the end: " + board)
            break
        move = ai_move(build, board, 1)
        keys = ["Esc", "P"] if move == ["pass"] else keys_to(cursor, (int(move[0]), int(move[1])))
        if not window.type_keys(keys):
            failures.append("the game did not come back to the person after %d moves" % moves)
            return
        moves += move != ["pass"]
    if moves < 10:
        failures.append("the person made only %d moves" % moves)
    print("level %d: the person made %d moves; the person %d, the computer %d"
          % (window.level, moves, board.count("1"), board.count("2")))
    window.type_keys(["Space"])
    window.press("N")
    for _ in range(50):
        if window.game.poll() is not None:
            break
        time.sleep(0.1)
    if window.game.poll() is None:
        # A game won outright asks its question at once: the space was only a key it ignored.
        window.press("N")
    try:
        code = window.game.wait(10)
    except subprocess.TimeoutExpired:
        failures.append("the run did not end")
        return
    if code != 0:
        failures.append("exit code %d" % code)


def main():
    build, work, level = sys.argv[1], sys.argv[2], int(sys.argv[3])
    shutil.copytree(os.path.join(build, "game"), os.path.join(work, "game"))
    window = Window(build, work, level)
    failures = []
    started = time.monotonic()
    try:
        if window.start():
            play(build, window, failures)
        else:
            failures.append("no window appeared")
    finally:
        window.stop()
    window.errors.seek(0)
    errors = window.errors.read()
    if errors:
        failures.append("standard error: " + errors.strip())
    for failure in failures:
        print("FAIL level %d: %s" % (level, failure))
    print("level %d: %.0f s" % (level, time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
