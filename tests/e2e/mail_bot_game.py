"""A whole mail game between a person (ANN, a truv-headless run a turn, her
moves chosen by truv-ai from the board truv-mail show prints) and the computer
(BOB, truv-mail bot), the turns carried by truv-mail relay, to the results on
both sides.

usage: mail_bot_game.py BUILD WORK   (prints the checks' failures; exit 1 on any)
"""
import os
import subprocess
import sys


def run(build, *args, cwd):
    done = subprocess.run([os.path.join(build, args[0])] + list(args[1:]), cwd=cwd,
                          capture_output=True, text=True, encoding="latin-1")
    return done.returncode, done.stdout + done.stderr


def board_of(show):
    """The incoming board of truv-mail show, as truv-ai reads boards; a new game
    starts from the two-player layout."""
    lines = show.splitlines()
    start = next((i for i, line in enumerate(lines) if line.strip().startswith("board ")), None)
    if start is None:
        return "......../......../......../...12.../...21.../......../......../........"
    rows = []
    for line in lines[start + 2:start + 10]:
        cells = line.replace("[", " ").replace("]", " ").replace("(", " ").replace(")", " ")
        rows.append("".join("5" if c == "+" else c for c in cells.split()[1:9]))
    return "/".join(rows)


def person_keys(build, work, first):
    code, show = run(build, "truv-mail", "--drive", "ann", "show", cwd=work)
    move = subprocess.run(
        [os.path.join(build, "truv-ai"), "move", "--players", "2", "--to-move", "1", "--board",
         board_of(show), "--level", "2"], capture_output=True, text=True).stdout.split()
    keys = ["Enter", "Enter", "Enter"] if first else ["Enter"]
    keys.append("Space")
    if move == ["pass"]:
        keys += ["Esc", "P"]
    else:
        row, col = int(move[0]), int(move[1])
        keys += ["Down"] * (row - 1) + ["Right"] * (col - 1) + ["Enter"]
    return keys + ["Space", "N"]


def main():
    build, work = sys.argv[1], sys.argv[2]
    failures = []
    for command in (["truv-reg", "--drive", "ann", "set-local", "ANN"],
                    ["truv-reg", "--drive", "ann", "add-player", "BOB"],
                    ["truv-reg", "--drive", "ann", "set-picture-dir", "C:\\"],
                    ["truv-reg", "--drive", "ann", "add-board", "E", "SHARED", "FOLDER", "ABC", "-",
                     "-", "Our shared folder"],
                    ["truv-reg", "--drive", "bob", "set-local", "BOB"],
                    ["truv-reg", "--drive", "bob", "add-player", "ANN"],
                    ["truv-reg", "--drive", "bob", "set-picture-dir", "C:\\"],
                    ["truv-mail", "--drive", "ann", "new", "--sender", "ANN", "--text", "ANN V BOT"]):
        code, out = run(build, *command, cwd=work)
        if code != 0:
            failures.append(" ".join(command) + ": " + out)
    ended_by = None
    turns = 0
    for turn in range(1, 80):
        mover = "ann" if turn % 2 == 1 else "bob"
        if mover == "ann":
            keys = person_keys(build, work, turn == 1)
            code, out = run(build, "truv-headless", "--drive", "ann", "--keys", " ".join(keys),
                            "--", "C:\\", cwd=work)
        else:
            code, out = run(build, "truv-mail", "--drive", "bob", "bot", "--level", "3", cwd=work)
        if code != 0:
            failures.append("turn %d of %s: exit %d: %s" % (turn, mover, code, out))
            break
        turns = turn
        code, show = run(build, "truv-mail", "--drive", mover, "show", cwd=work)
        code, relayed = run(build, "truv-mail", "relay", "--history", "history", "ann", "bob",
                            cwd=work)
        if "delivered #%d" % turn not in relayed:
            failures.append("turn %d not delivered: %s" % (turn, relayed))
            break
        if '"R": this turn ended the game' in show:
            ended_by = mover
            break
    if ended_by is None:
        failures.append("the game did not end in %d turns" % turns)
    else:
        watcher = "bob" if ended_by == "ann" else "ann"
        code, check = run(build, "truv-mail", "--drive", watcher, "check", cwd=work)
        if "ready: the run shows the results of game" not in check:
            failures.append("the result did not reach %s: %s" % (watcher, check))
        if watcher == "ann":
            code, out = run(build, "truv-headless", "--drive", "ann", "--keys", "Enter Space",
                            "--text-log", "result.log", "--", "C:\\", cwd=work)
            with open(os.path.join(work, "result.log"), encoding="latin-1") as log:
                if "R E S U L T" not in log.read():
                    failures.append("ANN was not shown the results")
        else:
            code, out = run(build, "truv-mail", "--drive", "bob", "bot", cwd=work)
            if code != 0:
                failures.append("the bot could not look at the results: " + out)
    if turns < 20:
        failures.append("only %d turns were played" % turns)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
