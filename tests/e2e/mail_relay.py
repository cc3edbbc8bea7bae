#!/usr/bin/env python3
"""Test relay for whole mail games played with truv-headless, one process per turn.

Each player has a drive directory of their own (pictures, a registry naming the
local player). After every run the relay carries the mover's TRUV-OUT.DAT into the
next player's drive as TRUV-IN.DAT, as a mail program would. Alongside it keeps its
own model of the game (board, players, move counter), chooses each move (the first
legal square, or a pass when there is none), types it, and checks the outgoing
record byte for byte against the text the model expects.

usage: mail_relay.py two|three|four BUILD_DIR
"""

import os
import subprocess
import sys
import tempfile

CLOCK = "1995-05-14 14:05:33"
DATE_LINE = "14-05-95"
IN_SIZE = 1676
OUT_SIZE = 1526
TEXT_SIZE = 1500
PASS_MARKER = "!TRUV PASS!"
# West, east, south, north, then the diagonals; straight lines also list their closing counter.
DIRECTIONS = [(0, -1), (0, 1), (1, 0), (-1, 0), (-1, -1), (1, -1), (-1, 1), (1, 1)]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pad(text, width):
    return (text + " " * width)[:width]


def in_record(status, sender, text):
    record = bytearray(b" " * IN_SIZE)
    record[40:65] = pad(status, 25).encode("latin-1")
    record[65:90] = pad(sender, 25).encode("latin-1")
    record[146:146 + TEXT_SIZE] = pad(text, TEXT_SIZE).encode("latin-1")
    return bytes(record)


def out_record(text, next_name, flag):
    return (pad(text, TEXT_SIZE) + pad(next_name, 25) + flag).encode("latin-1")


def registry(local_name, others, with_board):
    records = ["A" + local_name, "OON"] + ["RN" + name for name in others]
    if with_board:
        records.append("EN" + pad("MYBOARD", 8) + pad("QWK", 10) + " 7 " + "PKZIP   PKUNZIP A BOARD")
    return b"".join(pad(r, 80).encode("latin-1") for r in records)


class Model:
    """The game as the relay expects it to be."""

    def __init__(self, names, rows, counter, line1, line2, date, game_id):
        self.names = names
        self.date = date
        self.board = [list(row) for row in rows]
        self.counter = counter
        self.line1 = line1
        self.line2 = line2
        self.game_id = game_id

    def cell(self, row, col):
        return self.board[row - 1][col - 1]

    def has_counters(self, player):
        return any(str(player) in row for row in self.board)

    def walk(self, player, row, col, dr, dc):
        line = []
        r, c = row + dr, col + dc
        while 1 <= r <= 8 and 1 <= c <= 8:
            value = self.cell(r, c)
            if value == " ":
                return []
            if value == str(player):
                return line + [(r, c)] if line else []
            line.append((r, c))
            r, c = r + dr, c + dc
        return []

    def flips(self, player, row, col):
        turned = []
        for index, (dr, dc) in enumerate(DIRECTIONS):
            line = self.walk(player, row, col, dr, dc)
            turned += line if index < 4 else line[:-1]
        return turned

    def first_legal(self, player):
        for row in range(1, 9):
            for col in range(1, 9):
                if self.cell(row, col) == " " and self.flips(player, row, col):
                    return row, col
        return None

    def play(self, player, row, col):
        turned = self.flips(player, row, col)
        for r, c in turned + [(row, col)]:
            self.board[r - 1][c - 1] = str(player)
        return turned

    def remaining(self):
        return sorted({v for row in self.board for v in row if v != " "})

    def next_player(self, mover):
        slot = mover
        for _ in range(4):
            slot = slot % 4 + 1
            if slot <= len(self.names) and self.has_counters(slot):
                return slot
        return mover

    def text(self, letter, sender, blocks, move_groups):
        lines = [self.line1, self.line2, self.date, self.game_id, str(self.counter), letter]
        lines.append("MESS=%d" % len(blocks))
        for recipient, message in blocks:
            lines += [sender, recipient, pad(message, 120)]
        lines.append("PLAY=%d" % len(self.names))
        for name in self.names:
            lines += [name, "Y"]
        cells = ["0" if v == " " else v for row in self.board for v in row]
        lines.append("GAME=" + cells[0])
        lines += cells[1:]
        lines.append("LASTMOVE=" + "".join("%02d%02d" % group for group in move_groups))
        lines.append("STOP")
        return ":".join(lines)


class Relay:
    def __init__(self, build, work, names, with_board):
        self.bin = os.path.join(build, "truv-headless")
        self.work = work
        self.names = names
        self.runs = 0
        for name in names:
            drive = self.drive(name)
            subprocess.run([os.path.join(build, "truv-art"), drive], check=True)
            others = [n for n in names if n != name]
            self.write(name, "TRUV-CFG.DAT", registry(name, others, with_board))

    def drive(self, name):
        return os.path.join(self.work, name)

    def path(self, name, file_name):
        return os.path.join(self.drive(name), "TRUV", file_name)

    def write(self, name, file_name, data):
        with open(self.path(name, file_name), "wb") as f:
            f.write(data)

    def read(self, name, file_name):
        with open(self.path(name, file_name), "rb") as f:
            return f.read()

    def run(self, name, keys):
        """One run at the player's PC; returns the text log lines."""
        self.runs += 1
        log = os.path.join(self.work, "run%03d.log" % self.runs)
        result = subprocess.run(
            [self.bin, "--drive", self.drive(name), "--clock", CLOCK, "--keys", " ".join(keys),
             "--text-log", log, "--", "C:\\"],
            capture_output=True, text=True, cwd=self.drive(name))
        check(result.returncode == 0,
              "run %d (%s) ended with %d: %s" % (self.runs, name, result.returncode, result.stderr))
        with open(log, encoding="latin-1") as f:
            return f.read().splitlines()

    def carry(self, mover, receivers):
        """Takes the mover's outgoing record and delivers it as each receiver's incoming one."""
        record = self.read(mover, "TRUV-OUT.DAT")
        os.remove(self.path(mover, "TRUV-OUT.DAT"))
        text = record[:TEXT_SIZE].decode("latin-1").rstrip(" ")
        for receiver in receivers:
            self.write(receiver, "TRUV-IN.DAT", in_record("", mover, text))
        return record


def turn_keys(model, mover, opening, is_pass, move, messages):
    """The keys of a turn; messages maps a recipient (or "ALL") to the text to write."""
    keys = list(opening) + ["Space"]
    if is_pass:
        keys += ["Esc", "P"]
    else:
        row, col = move
        keys += ["Down"] * (row - 1) + ["Right"] * (col - 1) + ["Enter"]
    keys.append("Space")

    def offer(recipient):
        text = messages.get(recipient)
        return ["N"] if text is None else ["Y", '"%s"' % text, "Enter", "Enter", "Enter", "Y"]

    if not is_pass and len(model.names) > 2:
        keys += offer("ALL")
    for slot, name in enumerate(model.names, start=1):
        if slot != mover:
            keys += offer(name)
    return keys


def play_game(relay, model, first_mover, opening, first_run_shows=(), after_first_run=None,
              max_runs=200):
    """Plays run after run until the game ends; returns what happened."""
    mover = first_mover
    passes = []
    wiped_out = set()
    received = {}  # what the mover should see on the message screen
    consecutive_passes = 0
    turn = 0
    while True:
        turn += 1
        check(turn <= max_runs, "the game did not end within %d turns" % max_runs)
        name = model.names[mover - 1]
        move = model.first_legal(mover)
        is_pass = move is None
        # Every fifth turn the mover writes to the next player in slot order.
        messages = {}
        if turn % 5 == 1 and not is_pass:
            messages[model.names[mover % len(model.names)]] = "turn %d from %s" % (turn, name)
        keys = turn_keys(model, mover, opening if turn == 1 else ["Enter"], is_pass, move, messages)
        before = [p for p in range(1, len(model.names) + 1) if model.has_counters(p)]
        if is_pass:
            groups = [(1, 1)]
            passes.append(name)
            consecutive_passes += 1
            check(consecutive_passes <= len(before), "nobody can move and the game cannot end")
        else:
            groups = [move] + model.play(mover, *move)
            consecutive_passes = 0
        wiped_out |= {p for p in before if not model.has_counters(p)}
        remaining = model.remaining()
        won = not is_pass and len(remaining) == 1
        full = not is_pass and not won and all(v != " " for row in model.board for v in row)
        ends = won or full
        if not ends:
            model.counter += 1
        letter = "R" if ends else "P"

        log = relay.run(name, keys)
        for line in received.get(name, []) + (list(first_run_shows) if turn == 1 else []):
            check(line in log, "run %d: %s did not see [%s]" % (relay.runs, name, line))
        if turn == 1 and after_first_run:
            after_first_run()
        if turn == 1 and not model.game_id:
            model.game_id = game_id_of(relay.read(name, "TRUV-OUT.DAT"))
        blocks = [("ALL", PASS_MARKER if is_pass else messages.get("ALL", ""))]
        blocks += [(n, messages.get(n, "")) for slot, n in enumerate(model.names, 1) if slot != mover]
        next_slot = model.next_player(mover)
        expected = out_record(model.text(letter, name, blocks, groups), model.names[next_slot - 1],
                              letter)
        actual = relay.read(name, "TRUV-OUT.DAT")
        check(actual == expected, "run %d (%s): outgoing record\n  got      %r\n  expected %r"
              % (relay.runs, name, actual, expected))
        next_name = model.names[next_slot - 1]
        if ends:
            relay.carry(name, model.names)
            return {"won": won, "passes": passes, "wiped_out": wiped_out, "turns": turn}
        relay.carry(name, [next_name])
        received[next_name] = ["11 24 15 %d" % model.counter]
        for recipient, text in blocks:
            if recipient in ("ALL", next_name) and text:
                received[next_name].append("13 8 13 " + pad(text, 40))
                break
        mover = next_slot


def game_id_of(record):
    lines = record[:TEXT_SIZE].decode("latin-1").split(":")
    parts = lines[3].split(".")
    check(len(parts) == 4 and parts[:3] == ["14", "05", "33"] and parts[3].isdigit()
          and int(parts[3]) < 200000, "bad game identifier %r" % lines[3])
    return lines[3]


def check_results_shown(relay, model):
    counts = [sum(row.count(str(p)) for row in model.board) for p in range(1, 5)]
    results = "22 3 14 Results : " + " ".join("P%d = %02d" % (p + 1, counts[p]) for p in range(4))
    best = max(counts)
    winner = [p for p in range(4) if counts[p] == best]
    verdict = ("23 3 14 %s won with most counters" % model.names[winner[0]] if len(winner) == 1
               else "23 3 14 A joint win between players")
    for name in model.names:
        log = relay.run(name, ["Enter", "Space"])
        for line in ("9 11 10 R E S U L T", results + " " * 8, verdict):
            check(line in log, "%s does not see the result [%s]" % (name, line))
        check(not os.path.exists(relay.path(name, "TRUV-OUT.DAT")),
              "%s wrote a record after the game had ended" % name)


START_ROWS = ["        ", "        ", "        ", "   12   ", "   21   ", "        ", "        ",
              "        "]


def two_player_game(build, work):
    names = ["ANNA", "BORIS"]
    relay = Relay(build, work, names, with_board=True)
    relay.write("ANNA", "TRUV-IN.DAT", in_record("NEW GAME", "SYSOP", "GAME FROM THE BOARD"))
    model = Model(names, START_ROWS, 0, "GAME FROM THE BOARD", "SYSOP", DATE_LINE, "")
    # The new game: Enter for two players, the first listed opponent, the first board.
    outcome = play_game(relay, model, 1, ["Enter", "Enter", "Enter"])
    incoming = relay.read("ANNA", "TRUV-IN.DAT")
    check(len(incoming) == IN_SIZE, "incoming record size %d" % len(incoming))
    check_results_shown(relay, model)
    print("two-player game: %d turns, %s, %d passes" % (
        outcome["turns"], "won" if outcome["won"] else "board full", len(outcome["passes"])))


def three_player_game(build, work):
    names = ["ANNA", "BORIS", "CLARA"]
    relay = Relay(build, work, names, with_board=True)
    relay.write("ANNA", "TRUV-IN.DAT", in_record("NEW GAME", "SYSOP", "THREE: OF US"))
    rows = ["        ", "        ", "        ", "  312   ", "   213  ", "        ", "        ",
            "        "]
    # A colon from the mail program must not shift the lines of the game text.
    model = Model(names, rows, 0, "THREE; OF US", "SYSOP", DATE_LINE, "")
    # Three players; BORIS from the list; BORIS again, which is refused; then CLARA; the board.
    opening = ["3", "Enter", "Enter", "Space", "Down", "Enter", "Enter"]

    def packet_named():
        incoming = relay.read("ANNA", "TRUV-IN.DAT")
        check(incoming[:12] == b"MYBOARD.QWK ", "packet name %r" % incoming[:12])
        check(incoming[1673:] == b" 7 ", "board code %r" % incoming[1673:])
        check(incoming[40:48] == b"NEW GAME", "status %r" % incoming[40:65])

    outcome = play_game(relay, model, 1, opening,
                        first_run_shows=["22 3 14 Warning!  Player has been entered, any key",
                                         "22 20 13           Enter Player 3's Name"],
                        after_first_run=packet_named)
    check_results_shown(relay, model)
    print("three-player game: %d turns, %s, %d passes" % (
        outcome["turns"], "won" if outcome["won"] else "board full", len(outcome["passes"])))


def four_player_game(build, work):
    names = ["ANNA", "BORIS", "CLARA", "DORA"]
    relay = Relay(build, work, names, with_board=False)
    # CLARA's one counter falls to ANNA's first move; DORA, alone in her corner, must pass.
    rows = ["13      ", "        ", "        ", "   12   ", "   21   ", "        ", "        ",
            "       4"]
    model = Model(names, rows, 5, "FOUR PLAYER GAME", "DORA", "01-05-95", "09.15.00.4242")
    first = model.text("P", "DORA", [("ALL", ""), ("ANNA", ""), ("BORIS", ""), ("CLARA", "")],
                       [(8, 8)])
    relay.write("ANNA", "TRUV-IN.DAT", in_record("", "DORA", first))
    outcome = play_game(relay, model, 1, ["Enter"])
    check("CLARA" not in [model.names[p - 1] for p in range(1, 5) if model.has_counters(p)],
          "CLARA should have been wiped out")
    check(3 in outcome["wiped_out"], "nobody was wiped out")
    check("DORA" in outcome["passes"], "DORA never passed")
    check_results_shown(relay, model)
    print("four-player game: %d turns, %s, passes by %s, wiped out: %s" % (
        outcome["turns"], "won" if outcome["won"] else "board full", sorted(set(outcome["passes"])),
        [names[p - 1] for p in sorted(outcome["wiped_out"])]))


def main():
    games = {"two": two_player_game, "three": three_player_game, "four": four_player_game}
    if len(sys.argv) != 3 or sys.argv[1] not in games:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        try:
            games[sys.argv[1]](build, work)
        except Failure as failure:
            print("FAIL:", failure)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
