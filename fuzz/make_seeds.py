#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/.

The seeds are real files: the pictures truv-art draws, registries, and the
records the game itself writes when truv-headless plays mail turns. Every
resume seed is also played once by truv-headless, which shows how far it gets.

usage: make_seeds.py BUILD_DIR (a build directory with truv-art and truv-headless)
"""

import email.message
import email.policy
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CLOCK = "1995-05-14 14:05:33"
IN_SIZE = 1676
TEXT_SIZE = 1500

# The resume target's older TRUV-OUT.DAT: a record's length of "#" and bytes past it.
OLDER_OUT = b"#" * 1526 + b"bytes past the record that no run may touch " * 20

EXTENDED = {"Up": 72, "Down": 80, "Left": 75, "Right": 77, "Home": 71, "End": 79,
            "PgUp": 73, "PgDn": 81, "Ins": 82, "Del": 83, "F1": 59}
SINGLE = {"Enter": b"\r", "Esc": b"\x1b", "Space": b" ", "Bksp": b"\b", "Tab": b"\t"}


def pad(text, width):
    return (text + " " * width)[:width]


def key_bytes(tokens):
    """The keys as the fuzz targets read them: 0x00 and the scan code for an extended key."""
    out = b""
    for token in tokens:
        if token in EXTENDED:
            out += bytes([0, EXTENDED[token]])
        elif token in SINGLE:
            out += SINGLE[token]
        elif token.startswith('"'):
            out += token.strip('"').encode("latin-1")
        else:
            out += token.encode("latin-1")
    return out


def in_record(status, sender, text):
    record = bytearray(b" " * IN_SIZE)
    record[40:65] = pad(status, 25).encode("latin-1")
    record[65:90] = pad(sender, 25).encode("latin-1")
    record[146:146 + TEXT_SIZE] = pad(text, TEXT_SIZE).encode("latin-1")
    return bytes(record)


def registry(local_name, players, extra=()):
    records = ["A" + local_name, "OON"] + ["RN" + name for name in players] + list(extra)
    return b"".join(pad(r, 80).encode("latin-1") for r in records)


BOARDS = ["EN" + pad("MYBOARD", 8) + pad("QWK", 10) + " 7 " + "PKZIP   PKUNZIP A LOCAL BOARD",
          "TN" + pad("FARNET", 8) + pad("BLUEWAVE", 10) + "F12" + "ARJ     ARJ     NATIONAL NET"]


class Drive:
    def __init__(self, build, work, name):
        self.bin = os.path.join(build, "truv-headless")
        self.dir = os.path.join(work, name)
        shutil.copytree(os.path.join(work, "art"), self.dir)

    def path(self, file_name):
        return os.path.join(self.dir, "TRUV", file_name)

    def write(self, file_name, data):
        with open(self.path(file_name), "wb") as f:
            f.write(data)

    def read(self, file_name):
        with open(self.path(file_name), "rb") as f:
            return f.read()

    def play(self, tokens, older_out=False):
        out = self.path("TRUV-OUT.DAT")
        if os.path.exists(out):
            os.remove(out)
        if older_out:
            self.write("TRUV-OUT.DAT", OLDER_OUT)
        run = subprocess.run([self.bin, "--drive", self.dir, "--clock", CLOCK,
                              "--keys", " ".join(tokens), "--", "C:\\"],
                             cwd=self.dir, capture_output=True, text=True)
        return run.returncode


def write_seed(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def resume_seed(name, drive, tokens, older_out=False):
    """Packs a played run: the older-file bit and key count, keys, incoming length,
    incoming record, registry."""
    keys = key_bytes(tokens)
    incoming = drive.read("TRUV-IN.DAT")
    first = len(keys) | (0x80 if older_out else 0)
    data = bytes([first]) + keys + struct.pack("<H", len(incoming)) + incoming
    write_seed("resume", name, data + drive.read("TRUV-CFG.DAT"))
    return drive.play(tokens, older_out)


def carried(out_record, sender):
    """The incoming record a mail program makes of an outgoing one."""
    return in_record("", sender, out_record[:TEXT_SIZE].decode("latin-1").rstrip(" "))


def first_move(drive, incoming, opening, closing):
    """The keys of a turn on the first square that takes a move, trying them in order."""
    for row in range(1, 9):
        for col in range(1, 9):
            tokens = opening + ["Down"] * (row - 1) + ["Right"] * (col - 1) + ["Enter"] + closing
            drive.write("TRUV-IN.DAT", incoming)
            if drive.play(tokens) == 0 and os.path.exists(drive.path("TRUV-OUT.DAT")):
                drive.write("TRUV-IN.DAT", incoming)
                return tokens
    raise RuntimeError("no square takes a move")


def mail_seeds(build, work):
    report = {}
    anna = Drive(build, work, "anna")
    anna.write("TRUV-CFG.DAT", registry("ANNA", ["BORIS", "CLARA", "DORA"], BOARDS))
    anna.write("TRUV-IN.DAT", in_record("NEW GAME", "SYSOP", "GAME FROM THE BOARD"))
    # Two players, the first opponent and board, a move on (3, 5), no message.
    new_game = ["Enter", "Enter", "Enter", "Space", "Down", "Down"] + ["Right"] * 4 + [
        "Enter", "Space", "N"]
    report["new_game"] = resume_seed("new_game", anna, new_game)
    first_turn = anna.read("TRUV-OUT.DAT")

    boris = Drive(build, work, "boris")
    boris.write("TRUV-CFG.DAT", registry("BORIS", ["ANNA"], ["CNANNA" + pad("", 19) + "NPH",
                                                             "P"]))
    boris.write("TRUV-IN.DAT", carried(first_turn, "ANNA"))
    # The message screen, the move prompt, a move on (3, 4), a message to ANNA.
    reply = ["Enter", "Space", "Down", "Down", "Right", "Right", "Right", "Enter", "Space", "Y",
             '"well played"', "Enter", "Enter", "Enter", "Y"]
    report["two_player_turn"] = resume_seed("two_player_turn", boris, reply)
    relay_history_seeds(build, work, anna, boris)
    email_turn_seeds(first_turn, boris.read("TRUV-OUT.DAT"))
    report["cancel"] = resume_seed("cancel", boris, ["Right", "Esc"])
    report["turn_over_older_out"] = resume_seed("turn_over_older_out", boris, reply, True)

    four = Drive(build, work, "four")
    four.write("TRUV-CFG.DAT", registry("ANNA", ["BORIS", "CLARA", "DORA"], BOARDS))
    new_four = in_record("NEW GAME", "SYSOP", "FOUR:PLAYERS")
    opening = ["4", "Enter", "Down", "Enter", "Down", "Down", "Enter", "Down", "Enter", "Space"]
    # A message to all, one to BORIS, none to the others.
    messages = ["Y", '"hello all"', "Enter", "Enter", "Enter", "Y",
                "Y", '"and you"', "Enter", "Enter", "Enter", "Y", "N", "N"]
    played = first_move(four, new_four, opening, ["Space"] + messages)
    report["four_player_new_game"] = resume_seed("four_player_new_game", four, played)
    four_turn = four.read("TRUV-OUT.DAT")
    boris.write("TRUV-CFG.DAT", registry("BORIS", ["ANNA", "CLARA", "DORA"]))
    reply = first_move(boris, carried(four_turn, "ANNA"), ["Enter", "Space"],
                       ["Space", "N", "N", "N", "N"])
    report["four_player_turn"] = resume_seed("four_player_turn", boris, reply)
    ending_seeds(build, work, report)
    return report, first_turn, four_turn


def email_turn_seeds(first_turn, answer):
    """ANNA's first turn to BORIS as a message and as a record, against an empty
    history and against BORIS's answer to it."""
    message = email.message.EmailMessage()
    message["From"] = "anna@example.org"
    message["To"] = "boris@example.org"
    message["Subject"] = "TRUV REVERSI game move 1 from ANNA"
    message.set_content("ANNA made move 1.\n")
    message.add_attachment(first_turn, maintype="application", subtype="octet-stream",
                           filename="TRUV-OUT.DAT")
    mail = message.as_bytes(policy=email.policy.SMTP)
    write_seed("email_turn", "message", struct.pack("<H", 0) + b"\x00" + mail)
    write_seed("email_turn", "first_turn", struct.pack("<H", 0) + b"\x01" + first_turn)
    write_seed("email_turn", "after_answer",
               struct.pack("<H", len(answer)) + answer + b"\x01" + first_turn)


def relay_history_input(anna_out, boris_in, boris_out, history):
    """Packs a relay pass: three exchange files, then the history's files."""
    data = b""
    for field in (anna_out, boris_in, boris_out):
        data += struct.pack("<H", len(field)) + field
    kinds = {".OUT": 0, ".IN": 1, ".LOG": 2}
    for name in sorted(history):
        number, ending = os.path.splitext(name)
        data += bytes([kinds[ending], int(number) - 1]) + struct.pack("<H", len(history[name]))
        data += history[name]
    return data


def relay_history_seeds(build, work, anna, boris):
    """Real relay histories: ANNA's first turn carried to BORIS, then his answer."""
    relay = os.path.join(build, "truv-mail")
    history = os.path.join(work, "relay-history")
    drives = os.path.join(work, "relay-drives")
    for drive, local in (("anna", "ANNA"), ("boris", "BORIS")):
        os.makedirs(os.path.join(drives, drive, "TRUV"))
        with open(os.path.join(drives, drive, "TRUV", "TRUV-CFG.DAT"), "wb") as f:
            f.write(registry(local, []))
    first_turn = anna.read("TRUV-OUT.DAT")
    answer = boris.read("TRUV-OUT.DAT")

    def put(drive, name, data):
        with open(os.path.join(drives, drive, "TRUV", name), "wb") as f:
            f.write(data)

    def kept():
        return {name: open(os.path.join(history, name), "rb").read()
                for name in os.listdir(history) if name[0].isdigit()}

    write_seed("relay_history", "first_turn", relay_history_input(first_turn, b"", b"", {}))
    put("anna", "TRUV-OUT.DAT", first_turn)
    subprocess.run([relay, "relay", "--history", history, os.path.join(drives, "anna"),
                    os.path.join(drives, "boris")], check=True, capture_output=True)
    carried = kept()
    delivered = carried["000001.IN"]
    write_seed("relay_history", "answer",
               relay_history_input(first_turn, delivered, answer, carried))
    write_seed("relay_history", "unplayed",
               relay_history_input(first_turn, delivered, b"", carried))
    cancel = b" " * 1525 + b"C"
    write_seed("relay_history", "cancel",
               relay_history_input(first_turn, delivered, cancel, carried))
    interrupted = dict(carried)
    interrupted["000002.LOG"] = b""
    interrupted["000002.OUT"] = answer
    write_seed("relay_history", "interrupted",
               relay_history_input(first_turn, delivered, answer, interrupted))


def game_text(rows, letter="P", blocks=(("ALL", ""), ("ANNA", ""))):
    """A two-player text from BORIS to ANNA as the game writes one, on the given board."""
    lines = ["QWK HEADER", "ANNA", "14-05-95", "14.05.33.84127", "7", letter,
             "MESS=%d" % len(blocks)]
    for recipient, text in blocks:
        lines += ["BORIS", recipient, pad(text, 120)]
    lines += ["PLAY=2", "ANNA", "Y", "BORIS", "Y"]
    cells = [c if c != " " else "0" for row in rows for c in row]
    lines += ["GAME=" + cells[0]] + cells[1:] + ["LASTMOVE=0405", "STOP"]
    return ":".join(lines)


def ending_seeds(build, work, report):
    """ANNA's turns that end the game or pass, as BORIS receives them."""
    anna = Drive(build, work, "anna-endings")
    anna.write("TRUV-CFG.DAT", registry("ANNA", ["BORIS"]))
    boris = Drive(build, work, "boris-endings")
    boris.write("TRUV-CFG.DAT", registry("BORIS", ["ANNA"]))
    empty = ["        "] * 8
    win = ["12      "] + empty[1:]
    full = ["22222222"] * 7 + ["1222222 "]
    cornered = ["21      "] + empty[1:]
    turns = [
        ("result_after_win", win, ["Enter", "Space", "Right", "Right", "Enter", "Space", "N"], "R"),
        ("result_after_full_board", full,
         ["Enter", "Space"] + ["Down"] * 7 + ["Right"] * 7 + ["Enter", "Space", "N"], "R"),
        # The pass reaches BORIS as a received move: the turn letter M.
        ("received_pass", cornered, ["Enter", "Space", "Right", "Esc", "P", "Space", "N"], "M"),
    ]
    for name, rows, keys, letter in turns:
        anna.write("TRUV-IN.DAT", in_record("", "BORIS", game_text(rows)))
        if anna.play(keys) != 0:
            raise RuntimeError("ANNA's turn for %s did not end in order" % name)
        text = anna.read("TRUV-OUT.DAT")[:TEXT_SIZE].decode("latin-1").rstrip(" ")
        lines = text.split(":")
        lines[5] = letter
        boris.write("TRUV-IN.DAT", in_record("", "ANNA", ":".join(lines)))
        report[name] = resume_seed(name, boris, ["Enter", "Space", "Space"])


def picture_seeds(work):
    art = os.path.join(work, "art")
    for name, path in [("portrait", "NPH.FCE"), ("empty_portrait", "NPY.FCE"),
                       ("letters", os.path.join("TRUV", "CHARS.SET")),
                       ("bottom_strip", "BOARD.004")]:
        with open(os.path.join(art, path), "rb") as f:
            picture = f.read()
        # x, y, the data offset of the second image (the letter N), the letter N.
        header = struct.pack("<hhHB", 100, 40, 1300, 14)
        write_seed("image", name, header + picture)


def registry_seeds():
    full = registry("ANNA", ["BORIS", "CLARA"], BOARDS + [
        "CNANNA" + pad("", 21) + "NPH", "CYBORIS" + pad("", 20) + "GONE", "P\\PICS\\",
        "LLTEXT", "MMTEXT", "QQTEXT", "RYDELETED", "XUNKNOWN"])
    for choice, name in enumerate(["add", "rename", "delete", "read_only"]):
        write_seed("registry", name, bytes([choice + 4]) + pad("NEW NAME", 25).encode() + full)
    write_seed("registry", "partial_record", bytes([0]) + pad("ZOE", 25).encode() + full[:-30])
    crowded = registry("ANNA", ["PLAYER %d" % n for n in range(1, 102)], BOARDS * 51 + [
        "CN" + pad("PLAYER %d" % n, 25) + "NPH" for n in range(1, 112)])
    write_seed("registry", "past_every_limit", bytes([6]) + pad("ZOE", 25).encode() + crowded)


def edit_field_seeds():
    # Row, column, width, case mode, initial-text flag, initial text, keys.
    name = key_bytes(['"ann"', "Home", "Ins", "X", "End", "Bksp", "Left", "Del", ":", "Enter"])
    write_seed("edit_field", "name_field", bytes([22, 19, 24, 0, 0]) + name)
    message = key_bytes(['"Hello there"', "Ins", "Home", '"Oh "', "End", "Right", "Esc"])
    initial = pad("a line of forty characters at most", 40).encode()
    write_seed("edit_field", "message_line", bytes([12, 7, 39, 1, 1]) + initial + message)


def list_screen_seeds():
    players = registry("ANNA", ["PLAYER %d" % n for n in range(1, 13)])
    keys = key_bytes(["PgDn", "Down", "Down", "A", '"NEWCOMER"', "Enter", "PgUp", "E", "Bksp",
                      "Z", "Enter", "D", "Up", "Enter"])
    write_seed("list_screens", "player_list", bytes([2, len(keys)]) + keys + players)
    # A full list: A does nothing, the last page shows players 91 to 100.
    full = registry("ANNA", ["PLAYER %d" % n for n in range(1, 102)])
    keys = key_bytes(["A", "X", "Enter"] + ["PgDn"] * 9 + ["Down"] * 9 + ["D", "A", '"LAST"',
                                                                          "Enter", "Enter"])
    write_seed("list_screens", "full_player_list", bytes([0, len(keys)]) + keys + full)
    boards = registry("ANNA", [], BOARDS * 7)
    keys = key_bytes(["Down", "PgDn", "Down", "Up", "PgUp", "X", "Enter"])
    write_seed("list_screens", "board_list", bytes([1, len(keys)]) + keys + boards)


def game_text_seeds(first_turn, four_turn):
    for name, record in [("two_player_text", first_turn), ("four_player_text", four_turn)]:
        write_seed("game_text", name, b"\x00" + record[:TEXT_SIZE].rstrip(b" "))
    lines = [b"QWK HEADER", b"SYSOP", b"14-05-95", b"14.05.33.84127", b"7"]
    composed = b"\x01"
    for line in lines:
        composed += struct.pack("<H", len(line)) + line
    # P, two messages, two players, three squares.
    composed += bytes([74]) + pad("ANNA", 25).encode()
    composed += pad("to everyone", 120).encode() + pad("BORIS", 25).encode() + pad("hi", 120).encode()
    for name in ["ANNA", "BORIS"]:
        composed += pad(name, 25).encode() + b"Y"
    composed += (b" " * 27 + b"12" + b" " * 6 + b"21" + b" " * 27) + bytes([30, 31, 40])
    write_seed("game_text", "composed_turn", composed)


def writer_seeds():
    """Shape byte (0 plain, 1 behind a link, 2 with a second hard link, 3 missing; +4 a
    leftover temporary file; mode in bits 3-4), fault byte (step + 1 below 8, error
    above), offset, length, the stored bytes, the old file."""
    def seed(name, shape, fault, offset, new, old):
        write_seed("writer", name, bytes([shape, fault]) + struct.pack("<HH", offset, len(new))
                   + new + old)
    turn = b"G" * TEXT_SIZE + pad("BORIS", 25).encode() + b"P"
    seed("turn_over_older_file", 0, 0, 0, turn, OLDER_OUT)
    seed("turn_through_link", 1, 0, 0, turn, OLDER_OUT)
    seed("turn_beside_hard_link", 2, 0, 0, turn, OLDER_OUT)
    seed("turn_to_missing_file_with_leftover", 3 + 4, 0, 0, turn, b"")
    seed("record_past_the_end", 1 << 3, 0, 200, pad("RNZOE", 80).encode(), b"A" * 120)
    seed("rename_fails", 0, 4, 0, turn, OLDER_OUT)
    seed("folder_flush_fails", 1, 5, 0, turn, OLDER_OUT)
    seed("in_place_flush_fails", 2, 7 + 8, 0, turn, OLDER_OUT)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([os.path.join(build, "truv-art"), os.path.join(work, "art")], check=True)
        report, first_turn, four_turn = mail_seeds(build, work)
        picture_seeds(work)
    registry_seeds()
    edit_field_seeds()
    list_screen_seeds()
    game_text_seeds(first_turn, four_turn)
    writer_seeds()
    for name, code in report.items():
        print("resume seed %s: truv-headless exit code %d" % (name, code))
    return 0


if __name__ == "__main__":
    sys.exit(main())
