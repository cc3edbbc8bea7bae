#!/usr/bin/env python3
"""The game's record written in place under faults: kill -9 and an I/O error at
every system call of the write, from the open of the file to its close.

The outgoing file has a second hard link, so the game writes its record into the
file itself, beside a flushed copy of the old bytes. After each faulted run the
next run that opens the file (truv-mail show) finds the old record or the new
one under both names: the new one when the game said nothing went wrong, the
old one when it reported a failure; no copy is left behind.

usage: record_sweep.py BUILD_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

from relay_sweep import FAULTS, Failure, calls_in_trace, fault_args, in_place_window, run, \
    snapshot, traced

OUT = os.path.join("TRUV", "TRUV-OUT.DAT")
LINK = "SENT.DAT"
UNDO = os.path.join("TRUV", ".TRUV-OUT.DAT.truv-undo")
OLD = b"old record, then more"
NEW = b" " * 1525 + b"C"  # the cancel record of a player who is not in the game


class RecordSweep:
    def __init__(self, build, work):
        self.work = work
        self.state = os.path.join(work, "state")
        self.drive = os.path.join(work, "drive")
        self.env = dict(os.environ, PATH=build + ":" + os.environ["PATH"])
        self.env.pop("TRUV_DRIVE", None)
        self.game = ["truv-headless", "--keys", "N", "--", "C:\\"]

    def set_up(self):
        done = run(["truv-art", self.state], env=self.env)
        if done.returncode != 0:
            raise Failure("truv-art failed:\n" + done.stderr.decode())
        with open(os.path.join(self.state, "TRUV", "TRUV-CFG.DAT"), "wb") as f:
            f.write(b"A" + b"ANNA".ljust(79))
        open(os.path.join(self.state, "TRUV", "TRUV-IN.DAT"), "wb").close()
        with open(os.path.join(self.state, OUT), "wb") as f:
            f.write(OLD)

    def fresh(self):
        shutil.rmtree(self.drive, ignore_errors=True)
        shutil.copytree(self.state, self.drive)
        os.link(os.path.join(self.drive, OUT), os.path.join(self.drive, LINK))

    def next_run_sees(self):
        run(["truv-mail", "--drive", self.drive, "show"], env=self.env)
        return snapshot(self.drive)

    def fault(self, what, strace_args, before):
        self.fresh()
        done = run(["strace", "-qq", "-o", os.devnull] + strace_args + self.game, cwd=self.drive,
                   env=self.env)
        now = self.next_run_sees()
        record = now.get(OUT)
        if now.get(LINK) != record:
            raise Failure("%s: the two names of the file differ" % what)
        expected = {0: (NEW,), 1: (OLD,)}.get(done.returncode, (OLD, NEW))
        if record not in expected:
            raise Failure("%s: exit %d, and the next run finds %r" %
                          (what, done.returncode, (record or b"")[:40]))
        if done.returncode == 1 and not done.stderr.decode("latin-1").startswith("truv: "):
            raise Failure("%s: exit 1 without the game's error line" % what)
        for path in set(before) | set(now):
            if path not in (OUT, LINK) and now.get(path) != before.get(path):
                raise Failure("%s: %s changed" % (what, path))
        if os.path.exists(os.path.join(self.drive, UNDO)):
            raise Failure("%s: the copy of the old bytes was left" % what)

    def sweep(self):
        self.fresh()
        before = self.next_run_sees()
        lines = traced(self.game, os.path.join(self.work, "trace"), cwd=self.drive, env=self.env)
        if self.next_run_sees().get(OUT) != NEW:
            raise Failure("the clean run did not write the record")
        first, last = in_place_window(lines, OUT)
        picked = [(name, number) for name, number, at in calls_in_trace(lines, self.drive)
                  if first <= at <= last]
        for name, number in picked:
            for kind, action in FAULTS:
                self.fault("%s at %s call %d" % (kind, name, number),
                           fault_args(name, number, action), before)
        print("record sweep: %d calls of the write in place, each with EIO and killed" %
              len(picked))


def main():
    if shutil.which("strace") is None:
        print("FAIL strace is not installed (scripts/install-deps)")
        return 1
    with tempfile.TemporaryDirectory(prefix="truv-record-sweep-") as work:
        sweep = RecordSweep(os.path.abspath(sys.argv[1]), work)
        try:
            sweep.set_up()
            sweep.sweep()
        except Failure as failure:
            print("FAIL " + str(failure))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
