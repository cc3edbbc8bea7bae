#!/usr/bin/env python3
"""The relay under faults: kill -9 and an I/O error at every system call of a pass
(the memory calls aside, which fail inside the allocator).

A real game between ANN and BOB is set up with the tools and truv-headless: ANN's
first move is carried to BOB, and BOB answers. The pass under test carries BOB's
answer (checked against ANN's move) to ANN. It runs once cleanly for reference,
then once per system call of the pass, with strace making that call fail with
EIO or killing the relay there. After each faulted run every file is as it was
before the pass or as the clean pass left it (a log may lack the lines it gains
later), and a success is never reported for work not done; then ordinary passes
recover, and the answer is delivered exactly once.

With "in-place", ANN's incoming file has a second hard link, so that the answer
is written into it in place beside a copy of its old bytes; then every call of
that write is faulted, from the open of the file to its close.

usage: relay_sweep.py BUILD_DIR [MAX_PER_KIND] [in-place]
"""

import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

TEMPORARY = re.compile(r"^\.")
LOG_TIME = re.compile(rb"^(taken|delivered-at)=.*$", re.M)
# The calls that only the loader and the C library's start make come before the
# first name of the scratch folder in the trace; faults there never reach the relay.
SYSCALL = re.compile(r"^([a-z0-9_]+)\(")
# Memory calls fail inside the allocator (a sanitizer build's own, too), not in a pass.
MEMORY_CALLS = {"brk", "mmap", "munmap", "mremap", "mprotect", "madvise"}


class Failure(Exception):
    pass


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, **kwargs)


def snapshot(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if TEMPORARY.match(name):
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root)] = f.read()
    return files


def timeless(log):
    return LOG_TIME.sub(b"", log)


def old_or_new(path, now, before, after):
    """Whether a file is as before the pass or as the clean pass left it."""
    if now == before.get(path) or now == after.get(path):
        return True
    if path.upper().endswith(".LOG") and now is not None and path in after:
        # A record's log is written whole, then gains a delivery's lines.
        ours, theirs = timeless(now), timeless(after[path])
        return b"flag=" in ours and theirs.startswith(ours)
    return False


def in_place_window(lines, target):
    """The numbers of the trace lines of the last write in place into the target:
    from its open for writing to its close."""
    opened = max(i for i, line in enumerate(lines) if target + '", O_RDWR' in line)
    fd = lines[opened].rsplit("= ", 1)[1].strip()
    closed = next(i for i in range(opened, len(lines)) if lines[i].startswith("close(%s)" % fd))
    return opened, closed


def calls_in_trace(lines, first_name):
    """(kind, number of that kind, line number) of each call from the first line
    naming first_name on; the loader's and the C library's own calls come before."""
    seen = collections.Counter()
    calls = []
    started = False
    for at, line in enumerate(lines):
        match = SYSCALL.match(line)
        if not match:
            continue
        name = match.group(1)
        seen[name] += 1
        started = started or first_name in line
        if started and name not in MEMORY_CALLS:
            calls.append((name, seen[name], at))
    return calls


def traced(args, trace, **kwargs):
    done = run(["strace", "-qq", "-o", trace] + args, **kwargs)
    if done.returncode != 0:
        raise Failure("traced run failed:\n" + done.stderr.decode())
    with open(trace) as f:
        return f.read().splitlines()


def chosen(calls, max_per_kind):
    """At most max_per_kind calls of each kind, spread over the run."""
    by_kind = collections.defaultdict(list)
    for name, number, _ in calls:
        by_kind[name].append(number)
    picked = []
    for name, numbers in sorted(by_kind.items()):
        if len(numbers) > max_per_kind:
            step = (len(numbers) - 1) / (max_per_kind - 1)
            numbers = sorted({numbers[round(i * step)] for i in range(max_per_kind)})
        picked += [(name, number) for number in numbers]
    return picked


def fault_args(name, number, action):
    return ["-e", "trace=" + name, "-e", "inject=%s:%s:when=%d" % (name, action, number)]


FAULTS = (("EIO", "error=EIO"), ("kill", "signal=SIGKILL"))


class Sweep:
    IN_FILE = os.path.join("ann", "TRUV", "TRUV-IN.DAT")
    IN_LINK = os.path.join("ann", "SENT-IN.DAT")

    def __init__(self, build, work, in_place=False):
        self.in_place = in_place
        self.build = build
        self.work = work
        self.state = os.path.join(work, "state")
        self.scratch = os.path.join(work, "scratch")
        self.env = dict(os.environ, PATH=build + ":" + os.environ["PATH"])
        self.env.pop("TRUV_DRIVE", None)
        # LeakSanitizer cannot work under ptrace: a sanitizer build's leak check is off.
        asan = self.env.get("ASAN_OPTIONS")
        self.env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"

    def tool(self, *args, cwd=None):
        done = run(list(args), cwd=cwd or self.state, env=self.env)
        if done.returncode != 0:
            raise Failure("%s: exit %d\n%s%s" % (" ".join(args), done.returncode,
                                                 done.stdout.decode(), done.stderr.decode()))
        return done

    def relay_args(self, root):
        return ["truv-mail", "relay", "--history", os.path.join(root, "history"),
                os.path.join(root, "ann"), os.path.join(root, "bob")]

    def set_up(self):
        os.makedirs(self.state)
        for drive, local, other in (("ann", "ANN", "BOB"), ("bob", "BOB", "ANN")):
            self.tool("truv-art", drive)
            self.tool("truv-reg", "--drive", drive, "set-local", local)
            self.tool("truv-reg", "--drive", drive, "add-player", other)
            self.tool("truv-reg", "--drive", drive, "set-picture-dir", "C:\\")
        self.tool("truv-reg", "--drive", "ann", "add-board", "E", "SHARED", "FOLDER", "ABC", "-",
                  "-", "Our shared folder")
        self.tool("truv-mail", "--drive", "ann", "new", "--sender", "ANN")
        # ANN opens at 3,5; BOB answers at 3,4. The cursor starts at 1,1.
        self.tool("truv-headless", "--drive", "ann", "--keys",
                  "Enter Enter Enter Space Down Down Right Right Right Right Enter Space N",
                  "--", "C:\\")
        self.tool(*self.relay_args(self.state))
        self.tool("truv-headless", "--drive", "bob", "--keys",
                  "Enter Space Down Down Right Right Right Enter Space N", "--", "C:\\")

    def fresh(self):
        shutil.rmtree(self.scratch, ignore_errors=True)
        shutil.copytree(self.state, self.scratch, symlinks=True)
        if self.in_place:
            os.link(os.path.join(self.scratch, self.IN_FILE),
                    os.path.join(self.scratch, self.IN_LINK))

    def pass_under(self, strace_args):
        return run(["strace", "-qq", "-o", os.devnull] + strace_args + self.relay_args(self.scratch),
                   cwd=self.scratch, env=self.env)

    def calls_of_a_pass(self):
        """The system calls of a pass that the relay makes, in order."""
        self.fresh()
        lines = traced(self.relay_args(self.scratch), os.path.join(self.work, "trace"),
                       cwd=self.scratch, env=self.env)
        return lines, calls_in_trace(lines, self.scratch)

    def check_recovery(self, what, after):
        for _ in range(2):
            run(self.relay_args(self.scratch), cwd=self.scratch, env=self.env)
        final = snapshot(self.scratch)
        for path in ("ann/TRUV/TRUV-IN.DAT", "bob/TRUV/TRUV-IN.DAT") + (
                (self.IN_LINK,) if self.in_place else ()):
            if final.get(path) != after.get(path):
                raise Failure("%s: after recovery %s is not what the clean pass left" % (what, path))
        deliveries = sum(timeless(data).count(b"\ndelivered=ANN\n") for path, data in final.items()
                         if path.upper().endswith(".LOG"))
        if deliveries != 1:
            raise Failure("%s: BOB's answer was delivered %d times" % (what, deliveries))

    def fault(self, what, strace_args, before, after):
        self.fresh()
        done = self.pass_under(strace_args)
        now = snapshot(self.scratch)
        for path in set(before) | set(after) | set(now):
            if not old_or_new(path, now.get(path), before, after):
                raise Failure("%s: %s is neither old nor new" % (what, path))
        for line in done.stderr.decode("latin-1").splitlines():
            # Every error and notice names the tool, and a file's the folder it is in.
            if not line.startswith("truv-mail: ") or ("\\" in line and self.scratch not in line):
                raise Failure("%s: the line [%s] is not the tool's, or names no folder" %
                              (what, line))
        if done.returncode == 0 and now.get("ann/TRUV/TRUV-IN.DAT") != after["ann/TRUV/TRUV-IN.DAT"]:
            raise Failure("%s: exit 0, but the answer was not delivered" % what)
        self.check_recovery(what, after)
        return done.returncode

    def sweep(self, max_per_kind):
        self.fresh()
        before = snapshot(self.scratch)
        done = run(self.relay_args(self.scratch), cwd=self.scratch, env=self.env)
        if b"delivered #2 to \"ANN\"" not in done.stdout:
            raise Failure("the clean pass did not deliver BOB's answer:\n" + done.stdout.decode())
        after = snapshot(self.scratch)
        lines, calls = self.calls_of_a_pass()
        if self.in_place:
            first, last = in_place_window(lines, self.IN_FILE)
            picked = [(name, number) for name, number, at in calls if first <= at <= last]
        else:
            picked = chosen(calls, max_per_kind)
        runs = collections.Counter()
        for name, number in picked:
            for kind, action in FAULTS:
                what = "%s at %s call %d" % (kind, name, number)
                self.fault(what, fault_args(name, number, action), before, after)
                runs[kind] += 1
        kinds = collections.Counter(name for name, _ in picked)
        print("relay sweep%s: %d calls of %d kinds faulted; %d runs with EIO, %d killed" %
              (" in place" if self.in_place else "", len(picked), len(kinds), runs["EIO"],
               runs["kill"]))
        print("kinds: " + ", ".join("%s %d" % item for item in sorted(kinds.items())))


def main():
    build = os.path.abspath(sys.argv[1])
    max_per_kind = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    in_place = len(sys.argv) > 3 and sys.argv[3] == "in-place"
    if shutil.which("strace") is None:
        print("FAIL strace is not installed (scripts/install-deps)")
        return 1
    with tempfile.TemporaryDirectory(prefix="truv-relay-sweep-") as work:
        sweep = Sweep(build, work, in_place)
        try:
            sweep.set_up()
            sweep.sweep(max_per_kind)
        except Failure as failure:
            print("FAIL " + str(failure))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
