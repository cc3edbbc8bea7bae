#!/usr/bin/env python3
"""A three-player mail game carried only by e-mail through real servers on loopback.

Dovecot and Postfix are started once (lib/mail_servers.py). Each player has a game
directory of their own with their own account, settings and address book; after
every run the mover's `truv-mail send` mails the turn and the next player's
`truv-mail fetch` takes it into their incoming record. The game is played to its
results with truv-headless, every outgoing record checked byte for byte against the
model of mail_relay.py. Along the way: a turn with an edited board, a replayed turn,
a forked turn and a turn from the wrong sender are each held with their reason; a
server that is down and a refused login give a clear error and lose no turn.

usage: email_game.py BUILD_DIR SOURCE_DIR
"""

import email.message
import os
import smtplib
import ssl
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "lib"))
import mail_relay  # noqa: E402
from mail_relay import Failure, check  # noqa: E402
from mail_servers import MailServers, free_port  # noqa: E402

NAMES = ["ANNA", "BORIS", "CLARA"]
LOGINS = {"ANNA": "anna", "BORIS": "boris", "CLARA": "clara"}
PASSWORDS = {"anna": "an-na secret", "boris": "b0ris pw!", "clara": "clara pass"}
DELIVERY_WAIT_S = 15


class EmailRelay(mail_relay.Relay):
    """Carries each turn with truv-mail send and fetch, and tries the faults on the way."""

    def __init__(self, build, work, servers):
        super().__init__(build, work, NAMES, with_board=True)
        self.mail = os.path.join(build, "truv-mail")
        self.servers = servers
        self.carried = 0
        self.faults_seen = []
        for name in NAMES:
            self.write_settings(name, os.path.join(self.drive(name), "truv-email.conf"),
                                servers.ports["submission"], servers.ports["imaps"])

    def write_settings(self, name, path, smtp_port, imap_port):
        login = LOGINS[name]
        drive = self.drive(name)
        # ANNA sends with STARTTLS and keeps the password in the environment; the
        # others use implicit TLS and a password file.
        if name == "ANNA":
            smtp = "smtp://127.0.0.1:%d" % smtp_port
            secret = "password-variable = TRUV_TEST_ANNA_PASSWORD"
        else:
            smtp = "smtps://127.0.0.1:%d" % (self.servers.ports["smtps"]
                                              if smtp_port == self.servers.ports["submission"]
                                              else smtp_port)
            secret = "password-file = password"
            password_file = os.path.join(drive, "password")
            with open(password_file, "w") as f:
                f.write(PASSWORDS[login] + "\n")
            os.chmod(password_file, 0o600)
        lines = ["# %s's e-mail" % name, "address = %s" % self.servers.address(login),
                 "smtp = " + smtp, "imap = imaps://127.0.0.1:%d" % imap_port,
                 "login = " + login, secret, "ca-file = " + self.servers.ca]
        lines += ["player %s = %s" % (n, self.servers.address(LOGINS[n])) for n in NAMES]
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")

    def truv_mail(self, name, *args, env_password=None):
        env = dict(os.environ)
        env["TRUV_TEST_ANNA_PASSWORD"] = env_password or PASSWORDS["anna"]
        result = subprocess.run([self.mail, "--drive", self.drive(name)] + list(args),
                                capture_output=True, text=True, env=env, timeout=60)
        return result.returncode, result.stdout, result.stderr

    def send(self, name, *args, **kwargs):
        code, out, err = self.truv_mail(name, *args, "send", **kwargs)
        check(code == 0, "%s: send ended with %d: %s%s" % (name, code, out, err))
        return out

    def fetch_until(self, name, word):
        """Fetches until the output holds the word; the server delivers in the background."""
        deadline = time.monotonic() + DELIVERY_WAIT_S
        seen = ""
        while time.monotonic() < deadline:
            code, out, err = self.truv_mail(name, "fetch")
            seen += out + err
            if word in out:
                return code, out
            check(code == 0, "%s: fetch ended with %d: %s%s" % (name, code, out, err))
            time.sleep(0.1)
        raise Failure("%s never saw [%s] in fetch: %s" % (name, word, seen))

    def carry(self, mover, receivers):
        self.carried += 1
        record = self.read(mover, "TRUV-OUT.DAT")
        text = record[:mail_relay.TEXT_SIZE].decode("latin-1").rstrip(" ")
        fault = FAULTS.get(self.carried)
        if fault:
            fault(self, mover, receivers[0] if len(receivers) == 1 else None, record)
            self.faults_seen.append(fault.__name__)
        else:
            out = self.send(mover)
            check(out.count("sent ") == len([r for r in receivers if r != mover]),
                  "%s: send said %r" % (mover, out))
        for receiver in receivers:
            if receiver == mover:
                continue
            expected = mail_relay.in_record("", mover, text)
            if self.incoming(receiver) != expected:
                self.fetch_until(receiver, "delivered")
            check(self.incoming(receiver) == expected,
                  "turn %d: %s's incoming record is not the turn of %s" % (
                      self.carried, receiver, mover))
            if self.carried == 2:
                code, out, err = self.truv_mail(receiver, "check")
                check(code == 0 and "passes the check against this player's e-mail history"
                      in out, "check of a fetched turn: %r %r" % (out, err))
        return record

    def incoming(self, name):
        path = self.path(name, "TRUV-IN.DAT")
        return self.read(name, "TRUV-IN.DAT") if os.path.exists(path) else b""

    def smtp_send(self, login, to_login, record, subject):
        """A message sent by hand through the real server, as another program would."""
        message = email.message.EmailMessage()
        message["From"] = self.servers.address(login)
        message["To"] = self.servers.address(to_login)
        message["Subject"] = subject
        message.set_content("a turn\n")
        message.add_attachment(record, maintype="application", subtype="octet-stream",
                               filename="TRUV-OUT.DAT")
        context = ssl.create_default_context(cafile=self.servers.ca)
        with smtplib.SMTP_SSL("127.0.0.1", self.servers.ports["smtps"], context=context) as smtp:
            smtp.login(login, PASSWORDS[login])
            smtp.send_message(message)


def edited_board_and_replays(relay, mover, receiver, record):
    """An edited board is held; the genuine turn passes; its replay and a fork are held."""
    text = bytearray(record)
    game_at = text.index(b"GAME=")
    # Every empty cell of the board section given to the mover.
    board = text[game_at + 5:game_at + 5 + 127]
    digit = str(NAMES.index(mover) + 1).encode()
    text[game_at + 5:game_at + 5 + 127] = board.replace(b"0", digit)
    relay.write(mover, "TRUV-OUT.DAT", bytes(text))
    relay.send(mover)
    code, out = relay.fetch_until(receiver, "held")
    check(code == 1, "a held turn: fetch exit %d" % code)
    check("the board does not follow from the last board known here" in out,
          "edited board: %r" % out)
    before = relay.read(receiver, "TRUV-IN.DAT")
    relay.write(mover, "TRUV-OUT.DAT", record)
    relay.send(mover)
    relay.fetch_until(receiver, "delivered")
    check(relay.read(receiver, "TRUV-IN.DAT") != before, "the genuine turn was not delivered")

    # A message far longer than a turn is refused unread, and the mailbox goes on working.
    relay.smtp_send(LOGINS[mover], LOGINS[receiver], os.urandom(400 * 1024), "TRUV REVERSI big")
    code, out = relay.fetch_until(receiver, "refused")
    check(code == 1 and "the message is longer than any turn" in out, "long message: %r" % out)
    subject = "TRUV REVERSI replayed"
    relay.smtp_send(LOGINS[mover], LOGINS[receiver], record, subject)
    code, out = relay.fetch_until(receiver, "held")
    check("the same turn was received before" in out, "replayed turn: %r" % out)
    forked = bytearray(record)
    marker = forked.index(b"LASTMOVE=")
    forked[marker + 9:marker + 13] = b"0808" if forked[marker + 9:marker + 13] != b"0808" else b"0101"
    relay.smtp_send(LOGINS[mover], LOGINS[receiver], bytes(forked), subject)
    code, out = relay.fetch_until(receiver, "held")
    check("was received before" in out, "forked turn: %r" % out)


def wrong_sender(relay, mover, receiver, record):
    """The mover's turn mailed from the third player's account is held; the receiver
    takes it anyway, and the same turn from the mover is then held as received before."""
    third = [n for n in NAMES if n not in (mover, receiver)][0]
    relay.smtp_send(LOGINS[third], LOGINS[receiver], record, "TRUV REVERSI from the wrong one")
    code, out = relay.fetch_until(receiver, "held")
    check("comes from \"%s\"" % third in out, "wrong sender: %r" % out)
    held = out.split("held #")[1].split(",")[0]
    code, out, err = relay.truv_mail(receiver, "fetch", "--accept", held)
    check(code == 0 and "accepted #%s" % held in out and "delivered #%s" % held in out,
          "accept: %d %r %r" % (code, out, err))
    code, out, err = relay.truv_mail(receiver, "check")
    check("was taken although it was held" in out, "check of an accepted turn: %r" % out)
    relay.send(mover)
    code, out = relay.fetch_until(receiver, "held")
    check("the same turn was received before (#%s)" % held in out, "resent turn: %r" % out)


def servers_down_and_refused(relay, mover, receiver, record):
    """A dead port and a wrong password: a clear error, the turn kept and sent later."""
    drive = relay.drive(mover)
    dead = os.path.join(drive, "dead.conf")
    relay.write_settings(mover, dead, free_port(), free_port())
    code, out, err = relay.truv_mail(mover, "--config", dead, "send")
    check(code == 1, "send to a dead server: exit %d" % code)
    check("cannot be reached" in err and "stays in the outbox" in err,
          "dead server message: %r" % err)
    code, out, err = relay.truv_mail(receiver, "--config", dead_settings(relay, receiver),
                                     "fetch")
    check(code == 1 and "cannot be reached" in err, "fetch from a dead server: %d %r" % (code, err))

    wrong, password_file = wrong_password_settings(relay, mover)
    code, out, err = relay.truv_mail(mover, "--config", wrong, "send")
    check(code == 1 and "refused the login" in err, "refused login: %d %r" % (code, err))
    check(PASSWORDS[LOGINS[mover]] not in out + err and "not the password" not in out + err,
          "a password was shown")
    os.chmod(password_file, 0o644)
    code, out, err = relay.truv_mail(mover, "--config", wrong, "send")
    check(code == 1 and "chmod 600" in err, "loose password file: %d %r" % (code, err))

    out = relay.send(mover)
    check("sent move" in out, "the kept turn was not sent by the next send: %r" % out)
    # The receiver's login refused: the turn stays in the mailbox for the next fetch.
    wrong, _ = wrong_password_settings(relay, receiver)
    time.sleep(0.5)
    code, out, err = relay.truv_mail(receiver, "--config", wrong, "fetch")
    check(code == 1 and "refused the login" in err, "fetch, login refused: %d %r" % (code, err))


def wrong_password_settings(relay, name):
    """Settings with a password file that holds a wrong password."""
    drive = relay.drive(name)
    wrong = os.path.join(drive, "wrong.conf")
    relay.write_settings(name, wrong, relay.servers.ports["submission"],
                         relay.servers.ports["imaps"])
    with open(wrong) as f:
        settings = [line for line in f.read().splitlines() if not line.startswith("password")]
    password_file = os.path.join(drive, "wrong-password")
    with open(password_file, "w") as f:
        f.write("not the password\n")
    os.chmod(password_file, 0o600)
    with open(wrong, "w") as f:
        f.write("\n".join(settings) + "\npassword-file = wrong-password\n")
    return wrong, password_file


def dead_settings(relay, name):
    path = os.path.join(relay.drive(name), "dead.conf")
    relay.write_settings(name, path, free_port(), free_port())
    return path


FAULTS = {3: servers_down_and_refused, 4: edited_board_and_replays, 5: wrong_sender}


def check_results_shown(relay, model):
    counts = [sum(row.count(str(p)) for row in model.board) for p in range(1, 5)]
    results = "22 3 14 Results : " + " ".join("P%d = %02d" % (p + 1, counts[p]) for p in range(4))
    for name in model.names:
        before = relay.read(name, "TRUV-OUT.DAT")
        if before[-1:] == b"R":
            continue  # the last mover saw the results at the end of the last run
        log = relay.run(name, ["Enter", "Space"])
        check("9 11 10 R E S U L T" in log and results + " " * 8 in log,
              "%s does not see the results" % name)
        check(relay.read(name, "TRUV-OUT.DAT") == before,
              "%s wrote a record after the game had ended" % name)


def check_no_password_kept(relay):
    """No password is in any file the tools wrote: the histories hold turns only."""
    for name in NAMES:
        history = os.path.join(relay.drive(name), "truv-email-history")
        check(len(os.listdir(history)) > 0, "%s has no e-mail history" % name)
        for file_name in os.listdir(history):
            with open(os.path.join(history, file_name), "rb") as f:
                data = f.read()
            for password in PASSWORDS.values():
                check(password.encode() not in data, "a password in %s" % file_name)


def check_inboxes_filed(servers):
    """Every message fetch took, turn or not, was filed away: the inboxes are empty."""
    for login in PASSWORDS:
        folder = servers.mail_folder(login)
        inbox = os.listdir(os.path.join(folder, "new")) + os.listdir(os.path.join(folder, "cur"))
        check(inbox == [], "%s's inbox still holds %d messages" % (login, len(inbox)))
        filed = os.listdir(os.path.join(folder, ".TRUV", "cur"))
        filed += os.listdir(os.path.join(folder, ".TRUV", "new"))
        check(len(filed) > 10, "%s's TRUV folder holds %d messages" % (login, len(filed)))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)  # the servers' own users reach their folders inside
        servers = MailServers(os.path.join(work, "servers"), PASSWORDS)
        try:
            servers.start()
            relay = EmailRelay(build, os.path.join(work, "players"), servers)
            relay.write("ANNA", "TRUV-IN.DAT",
                        mail_relay.in_record("NEW GAME", "SYSOP", "THREE BY MAIL"))
            rows = ["        ", "        ", "        ", "  312   ", "   213  ", "        ",
                    "        ", "        "]
            model = mail_relay.Model(NAMES, rows, 0, "THREE BY MAIL", "SYSOP",
                                     mail_relay.DATE_LINE, "")
            opening = ["3", "Enter", "Enter", "Space", "Down", "Enter", "Enter"]
            outcome = mail_relay.play_game(relay, model, 1, opening)
            check(sorted(relay.faults_seen) == sorted(f.__name__ for f in FAULTS.values()),
                  "faults tried: %s" % relay.faults_seen)
            check_results_shown(relay, model)
            check_no_password_kept(relay)
            check_inboxes_filed(servers)
            print("e-mail game: %d turns, %s, %d passes" % (
                outcome["turns"], "won" if outcome["won"] else "board full",
                len(outcome["passes"])))
        except (Failure, RuntimeError) as failure:
            print("FAIL:", failure)
            print(servers.logs())
            return 1
        finally:
            servers.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
