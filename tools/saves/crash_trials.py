#!/usr/bin/env python3
"""Kill trials over the saved progress.

Runs the progress writer (app/save_burst) on one data folder again and again. In every trial the
writer reopens the folder, reports what the store reads, and writes bursts of progress until it
is SIGKILLed at a random moment. Before the kill, at another random moment, the writer is frozen
and its database and write-ahead log are copied, as a power cut would leave them.

After each kill the file, copied as it lies, must pass PRAGMA integrity_check and hold every
write the writer acknowledged, plus at most the one write in flight. The next trial's writer
reopens the folder through the game's own store, which must raise no warning and read exactly
that. Each power-cut copy must open clean and hold a prefix of the writes that includes every
one acknowledged before the freeze.

The writer also says how far the store calls its writes durable ("durable <seq>": every write up
to it). The killed file, and each power-cut copy for the lines before its freeze, must hold
every write so called, unless a later write to the key replaced it.

A copy taken while the writer runs on could mix two moments (a checkpoint between reading the
log and reading the file) that no power cut produces; freezing the writer makes the copy one
instant, everything the process had handed to the system by then.
"""
import argparse
import array
import fcntl
import os
import re
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import termios
import threading
import time

TYPES = {1: "i", 2: "f", 3: "s"}


def fmt_float(v):
    return "%.9g" % v


def read_copy(files, scratch):
    """Copies the database files into `scratch` and opens the copy. Returns (problem, rows)."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    for src in files:
        if os.path.exists(src):
            shutil.copyfile(src, os.path.join(scratch, os.path.basename(src)))
    return open_rows(os.path.join(scratch, "settings.sqlite"))


def open_rows(db):
    if not os.path.exists(db):
        return None, {}
    try:
        con = sqlite3.connect(db)
        try:
            check = [r[0] for r in con.execute("PRAGMA integrity_check")]
            if check != ["ok"]:
                return "integrity_check: " + " ".join(check)[:200], {}
            has = con.execute("SELECT name FROM sqlite_master WHERE name = 'settings'").fetchall()
            rows = {}
            if has:
                for key, kind, value in con.execute("SELECT key, type, value FROM settings"):
                    t = TYPES.get(kind, "?")
                    if t == "f":
                        text = fmt_float(value) if value is not None else "nan"
                    else:
                        text = str(value)
                    rows[key] = (t, text)
            return None, rows
        finally:
            con.close()
    except sqlite3.Error as e:
        return "sqlite: %s" % e, {}


def apply(state, writes):
    s = dict(state)
    for _, t, key, value in writes:
        s[key] = (t, value)
    return s


def differences(expected, actual):
    """Keys whose value differs, as (key, expected, actual)."""
    out = []
    for key in sorted(set(expected) | set(actual)):
        if expected.get(key) != actual.get(key):
            out.append((key, expected.get(key), actual.get(key)))
    return out


def settle_kill(model, writes, acked, actual):
    """After a kill: the state the file must hold is the model with every acknowledged write,
    and maybe the one in flight. Returns (new model, lost acknowledged writes)."""
    done = [w for w in writes if w[0] in acked]
    flight = [w for w in writes if w[0] not in acked]
    after = apply(model, done)
    if actual == after:
        return after, []
    if flight and actual == apply(after, flight[:1]):
        return actual, []
    # Blame the acknowledged writes whose key does not hold what they (or a later one) stored.
    bad = {key for key, _, _ in differences(after, actual)}
    if flight:
        bad.discard(flight[0][2])
    lost = [w for w in done if w[2] in bad and after[w[2]] == (w[1], w[3])]
    return actual, lost or [("?", "?", key, "?") for key in sorted(bad)]


def lost_durable(writes, durable_upto, actual):
    """The writes up to `durable_upto` (the store called them durable) that `actual` does not
    hold: per key the last such write, unless what is there came from a later write to it."""
    last, later = {}, {}
    for w in writes:
        if w[0] <= durable_upto:
            last[w[2]] = w
            later[w[2]] = set()
        elif w[2] in last:
            later[w[2]].add((w[1], w[3]))
    return [w for key, w in sorted(last.items())
            if actual.get(key) != (w[1], w[3]) and actual.get(key) not in later[key]]


def prefix_of(model, writes, acked_before, actual):
    """The length of the prefix of `writes` whose state the copy holds, or None. The prefix must
    include the first `acked_before` writes."""
    state = apply(model, writes[:acked_before])
    for n in range(acked_before, len(writes) + 1):
        if n > acked_before:
            state = apply(state, writes[n - 1:n])
        if state == actual:
            return n
    return None


def self_test():
    """The checks must catch what they are for; a checker that passes everything proves nothing."""
    model = {"Cash": ("i", "5")}
    writes = [(0, "i", "Cash", "10"), (1, "s", "Gun2", "Unlocked"), (2, "i", "Cash", "7")]
    cases = [
        # (what, acked, actual, lost?)
        ("all acknowledged, all there", {0, 1, 2}, {"Cash": ("i", "7"), "Gun2": ("s", "Unlocked")}, False),
        ("the write in flight landed", {0, 1}, {"Cash": ("i", "7"), "Gun2": ("s", "Unlocked")}, False),
        ("the write in flight did not land", {0, 1}, {"Cash": ("i", "10"), "Gun2": ("s", "Unlocked")}, False),
        ("an acknowledged write is missing", {0, 1}, {"Cash": ("i", "10")}, True),
        ("an acknowledged value rolled back", {0, 1, 2}, {"Cash": ("i", "10"), "Gun2": ("s", "Unlocked")}, True),
        ("nothing kept at all", {0}, {"Cash": ("i", "5")}, True),
    ]
    for what, acked, actual, lost in cases:
        _, found = settle_kill(model, writes, acked, actual)
        assert bool(found) == lost, "kill check, %s: found %s" % (what, found)
    prefixes = [
        ("everything acknowledged", 3, {"Cash": ("i", "7"), "Gun2": ("s", "Unlocked")}, 3),
        ("more than acknowledged", 1, {"Cash": ("i", "10"), "Gun2": ("s", "Unlocked")}, 2),
        ("less than acknowledged", 2, {"Cash": ("i", "10")}, None),
        ("not a prefix at all", 0, {"Gun2": ("s", "Unlocked")}, None),
    ]
    for what, before, actual, n in prefixes:
        got = prefix_of(model, writes, before, actual)
        assert got == n, "power-cut check, %s: %s" % (what, got)
    durables = [
        # (what, durable up to, actual, lost?)
        ("everything durable, all there", 2, {"Cash": ("i", "7"), "Gun2": ("s", "Unlocked")}, False),
        ("a durable value replaced by a later write", 0, {"Cash": ("i", "7")}, False),
        ("nothing called durable", -1, {"Cash": ("i", "5")}, False),
        ("a durable write missing", 1, {"Cash": ("i", "10")}, True),
        ("a durable value rolled back to the start", 0, {"Cash": ("i", "5")}, True),
        ("the last durable value rolled back to an earlier one", 2, {"Cash": ("i", "10"), "Gun2": ("s", "Unlocked")},
         True),
    ]
    for what, upto, actual, lost in durables:
        found = lost_durable(writes, upto, actual)
        assert bool(found) == lost, "durable check, %s: found %s" % (what, found)


class Writer:
    """One run of the writer, its stdout read line by line as it comes."""

    def __init__(self, binary, data, seed, stderr_path):
        self.stderr = open(stderr_path, "w")
        self.proc = subprocess.Popen([binary, "--data-dir", data, "--seed", str(seed)], stdout=subprocess.PIPE,
                                     stderr=self.stderr, bufsize=0)
        self.lines = []
        self.acks = 0
        self.cond = threading.Condition()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for raw in self.proc.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            with self.cond:
                self.lines.append(line)
                if line.startswith("ok "):
                    self.acks += 1
                self.cond.notify_all()
        with self.cond:
            self.cond.notify_all()

    def wait_acks(self, n, timeout=20):
        deadline = time.monotonic() + timeout
        with self.cond:
            while self.acks < n and self.thread.is_alive() and self.proc.poll() is None:
                left = deadline - time.monotonic()
                if left <= 0:
                    break
                self.cond.wait(left)

    def drain(self):
        """Once the writer is frozen: waits until every line it printed has been read, so the
        acknowledgements counted are all those given before the freeze."""
        # Waiting until the pipe is empty, and a moment for the reader to file the last line.
        # Should a line still be in hand, the check only gets more lenient, never wrong.
        count = array.array("i", [0])
        while True:
            fcntl.ioctl(self.proc.stdout.fileno(), termios.FIONREAD, count)
            if count[0] == 0:
                break
            time.sleep(0.001)
        time.sleep(0.005)

    def snapshot(self):
        with self.cond:
            return list(self.lines)

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        status = self.proc.wait()
        self.thread.join()
        self.stderr.close()
        return status


def parse(lines):
    have, writes, acked, problems, ready, durable = {}, [], set(), [], False, -1
    for line in lines:
        part = line.split(" ", 4)
        if part[0] == "have" and len(part) >= 3:
            if part[1] != "-":
                have[part[2]] = (part[1], part[3] if len(part) > 3 else "")
        elif part[0] == "ready":
            ready = True
        elif part[0] == "w" and len(part) >= 4:
            writes.append((int(part[1]), part[2], part[3], part[4] if len(part) > 4 else ""))
        elif part[0] == "ok":
            acked.add(int(part[1]))
        elif part[0] == "durable" and len(part) == 2:
            durable = max(durable, int(part[1]))
            # Called durable before its call returned: acknowledged too early.
            if durable not in acked:
                problems.append(line + " (not acknowledged yet)")
        else:
            problems.append(line)
    return have, ready, writes, acked, problems, durable


GAME_LINE = re.compile(r"autoplay: (on the main menu|level (\d+) complete with (-?\d+) stars|bought (.+) for \d+,)")
DEFAULT_GUNS = {"SetGun1Status", "SetSecondary0Status"}


def game_facts(lines):
    """What the game's own log lines promise is stored: each is printed after the writes it
    stands for have returned. Returns (required key values, stars at least, guns bought)."""
    need, stars, bought = {}, {}, set()
    for line in lines:
        m = GAME_LINE.search(line)
        if not m:
            continue
        if m.group(1) == "on the main menu":
            # The menu's first-run set-up is written before the menu takes a tap.
            for key in ("SetGun1Status", "SetSecondary0Status", "CurrentLevel0Status"):
                need[key] = ("s", "Unlocked")
            need["FirstTimePlayer"] = ("s", "No")
        elif m.group(2) is not None:
            n = int(m.group(2))
            need["Level%dCompleteStatus" % n] = ("s", "Completed")
            need["CurrentLevel%dStatus" % (n + 1)] = ("s", "Unlocked")
            stars[n] = max(stars.get(n, 0), int(m.group(3)))
        else:
            bought.add(m.group(4))
    return need, stars, bought


def broken_facts(facts, rows):
    need, stars, bought = facts
    out = ["%s is %s, not %s" % (k, rows.get(k), v) for k, v in sorted(need.items()) if rows.get(k) != v]
    for n, least in sorted(stars.items()):
        got = rows.get("Level%dStars" % n)
        if least > 0 and (not got or got[0] != "i" or int(got[1]) < least):
            out.append("Level%dStars is %s, below the %d stars reported" % (n, got, least))
        best = rows.get("Level%dBestTime" % n)
        if not best or best[0] != "i":
            out.append("Level%dBestTime is %s" % (n, best))
    owned = {k for k, v in rows.items() if (k.startswith("SetGun") or k.startswith("SetSecondary")) and
             v == ("s", "Unlocked")} - DEFAULT_GUNS
    if len(owned) < len(bought):
        out.append("%d guns bought (%s) but %d owned" % (len(bought), ", ".join(sorted(bought)), len(owned)))
    return out


def merge(a, b):
    need = dict(a[0])
    need.update(b[0])
    stars = dict(a[1])
    for n, v in b[1].items():
        stars[n] = max(stars.get(n, 0), v)
    return need, stars, a[2] | b[2]


def game_self_test():
    lines = ["12:00:00.000 info autoplay: on the main menu",
             "12:00:01.000 info autoplay: bought Shovel for 1500, 3500 cash left",
             "12:00:02.000 info autoplay: level 0 complete with 2 stars in 30 秒, reward 600, 10 trigger pulls"]
    facts = game_facts(lines)
    good = {"FirstTimePlayer": ("s", "No"), "SetGun1Status": ("s", "Unlocked"),
            "SetSecondary0Status": ("s", "Unlocked"), "SetSecondary1Status": ("s", "Unlocked"),
            "CurrentLevel0Status": ("s", "Unlocked"), "CurrentLevel1Status": ("s", "Unlocked"),
            "Level0CompleteStatus": ("s", "Completed"), "Level0Stars": ("i", "3"), "Level0BestTime": ("i", "30")}
    assert broken_facts(facts, good) == [], broken_facts(facts, good)
    for key in ("FirstTimePlayer", "SetSecondary1Status", "CurrentLevel1Status", "Level0Stars"):
        rows = dict(good)
        del rows[key]
        assert broken_facts(facts, rows), "a missing %s must be caught" % key
    rows = dict(good, Level0Stars=("i", "1"))
    assert broken_facts(facts, rows), "fewer stars than reported must be caught"


def game_trials(args, rng, totals, failures):
    data = os.path.join(args.work, "game-data")
    os.makedirs(data)
    db = os.path.join(data, "settings.sqlite")
    files = [db, db + "-wal"]
    facts = ({}, {}, set())
    for trial in range(args.game_trials):
        where = "game trial %d" % trial
        console = open(os.path.join(args.work, "game-console.txt"), "w+")
        cmd = [args.game, "--headless", "--verbose", "--autoplay", "--autoplay-levels", "1000000000",
               "--autoplay-replay-lost", "--fixed-dt", "0.02", "--seed", str(args.seed * 7919 + trial),
               "--frames", "4000000000000000000", "--data-dir", data, "--assets", args.assets]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
        proc = subprocess.Popen(cmd, stdout=console, stderr=subprocess.STDOUT, env=env)
        kill_at = rng.uniform(0.3, 8.0)
        cut_at = rng.uniform(0.2, kill_at)
        time.sleep(cut_at)
        console.flush()
        with open(console.name, encoding="utf-8", errors="replace") as f:
            before = f.read().splitlines()
        proc.send_signal(signal.SIGSTOP)
        cut_facts = merge(facts, game_facts(before))
        problem, rows = read_copy(files, os.path.join(args.work, "game-cut"))
        proc.send_signal(signal.SIGCONT)
        totals["game_cuts"] += 1
        if problem:
            failures.append("%s: the power-cut copy does not open clean: %s" % (where, problem))
        elif broken_facts(cut_facts, rows):
            failures.append("%s: the power-cut copy misses what the game reported before it: %s" %
                            (where, broken_facts(cut_facts, rows)[:3]))
        time.sleep(kill_at - cut_at)
        proc.send_signal(signal.SIGKILL)
        status = proc.wait()
        console.close()
        with open(console.name, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        if status != -signal.SIGKILL:
            failures.append("%s: the game ended by itself (status %s): %s" % (where, status, lines[-3:]))
        else:
            totals["game_kills"] += 1
        # Its store must not complain, on reopening after the last kill (the start) or later.
        for line in lines:
            if "settings:" in line and (" warning " in line or " error " in line):
                failures.append("%s: the game's store said: %s" % (where, line))
        new = game_facts(lines)
        totals["game_levels"] += sum(1 for l in lines if GAME_LINE.search(l) and "complete with" in l)
        totals["game_bought"] += sum(1 for l in lines if GAME_LINE.search(l) and "bought" in l)
        facts = merge(facts, new)
        problem, rows = read_copy(files, os.path.join(args.work, "game-killed"))
        if problem:
            failures.append("%s: the file does not open clean after the kill: %s" % (where, problem))
        elif broken_facts(facts, rows):
            totals["game_lost"] += len(broken_facts(facts, rows))
            failures.append("%s: after the kill the file misses what the game reported: %s" %
                            (where, broken_facts(facts, rows)[:3]))


STRACE_WRITE = re.compile(r'write\(1, "(w|ok) (\d+)')


def unsynced_acks(trace_lines):
    """Acknowledged writes with no fdatasync or fsync between their announcement and their
    acknowledgement, from an strace of the writer: a kill or a freeze cannot tell a write that
    reached the disk from one that sits in the page cache, a power cut can."""
    synced, open_writes, bad, acks = False, {}, [], 0
    for line in trace_lines:
        if "fdatasync(" in line or "fsync(" in line:
            if "= 0" in line:
                synced = True
                for seq in open_writes:
                    open_writes[seq] = True
            continue
        m = STRACE_WRITE.search(line)
        if not m:
            continue
        seq = int(m.group(2))
        if m.group(1) == "w":
            open_writes[seq] = False
        else:
            acks += 1
            if not open_writes.pop(seq, False):
                bad.append(seq)
    return acks, bad


def sync_check(args, failures):
    trace = os.path.join(args.work, "strace.txt")
    data = os.path.join(args.work, "strace-data")
    subprocess.run(["strace", "-f", "-s", "64", "-e", "trace=fdatasync,fsync,write", "-o", trace, args.writer,
                    "--data-dir", data, "--seed", str(args.seed), "--bursts", "50"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   # LeakSanitizer cannot run under a tracer; a sanitizer build is still traced.
                   env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    with open(trace) as f:
        acks, bad = unsynced_acks(f.read().splitlines())
    print("crash-test: under strace, %d acknowledged writes, %d acknowledged before a sync reached the disk" %
          (acks, len(bad)))
    if bad or acks == 0:
        failures.append("acknowledged before any sync: writes %s" % bad[:10])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--writer", required=True)
    ap.add_argument("--trials", type=int, default=1000)
    ap.add_argument("--work", required=True, help="a folder of its own for the data and the copies")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--game", help="the game binary, for kill trials of the game itself playing through the menus")
    ap.add_argument("--assets")
    ap.add_argument("--game-trials", type=int, default=0)
    args = ap.parse_args()
    self_test()
    game_self_test()
    # A trace where one write is acknowledged unsynced must be caught.
    trace = ['1 write(1, "w 0 i Cash 5\n", 12) = 12', '1 fdatasync(3) = 0', '1 write(1, "ok 0\n", 5) = 5',
             '1 write(1, "w 1 i Cash 6\n", 12) = 12', '1 write(1, "ok 1\n", 5) = 5']
    assert unsynced_acks(trace) == (2, [1]), unsynced_acks(trace)

    rng = random.Random(args.seed)
    data = os.path.join(args.work, "data")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(data)
    db = os.path.join(data, "settings.sqlite")
    files = [db, db + "-wal"]
    started = time.monotonic()
    model = {}  # what the store must hold now, key -> (type, value)
    totals = dict(kills=0, acked=0, lost=0, unclean=0, store_words=0, reopen_mismatch=0, cuts=0, cuts_bad=0,
                  inflight_landed=0, durable=0, lost_durable=0, game_kills=0, game_cuts=0, game_lost=0, game_levels=0, game_bought=0)
    failures = []

    for trial in range(args.trials):
        w = Writer(args.writer, data, args.seed * 1000003 + trial, os.path.join(args.work, "stderr.txt"))
        # Now and then the kill comes while the store is still being opened; else after some writes.
        early = rng.random() < 0.1
        cut_at = None if early else rng.randint(0, 40)
        kill_after = rng.randint(0, 40)
        cut = None
        if early:
            time.sleep(rng.uniform(0, 0.03))
        else:
            w.wait_acks(cut_at)
            time.sleep(rng.uniform(0, 0.004))
            w.proc.send_signal(signal.SIGSTOP)
            w.drain()
            _, _, _, cut_acked, _, cut_durable = parse(w.snapshot())
            acked_before = len(cut_acked)
            cut = (acked_before, cut_durable, read_copy(files, os.path.join(args.work, "cut")))
            w.proc.send_signal(signal.SIGCONT)
            w.wait_acks(cut_at + kill_after)
            time.sleep(rng.uniform(0, 0.004))
        status = w.kill()
        lines = w.snapshot()
        have, ready, writes, acked, problems, durable = parse(lines)
        with open(os.path.join(args.work, "stderr.txt")) as f:
            said = [l.rstrip("\n") for l in f if l.strip()]

        where = "trial %d" % trial
        if status != -signal.SIGKILL:
            failures.append("%s: the writer ended by itself (status %s): %s" % (where, status, said[-3:]))
        else:
            totals["kills"] += 1
        for p in problems:
            failures.append("%s: the writer reported: %s" % (where, p))
        if said:
            totals["store_words"] += 1
            failures.append("%s: reopening the store said: %s" % (where, said[0]))
        # The previous kill's file, reopened by the game's store: exactly the model, key by key.
        if ready:
            keys = {k for k in model} | set(have)
            diff = differences({k: model[k] for k in keys if k in model}, have)
            if diff:
                totals["reopen_mismatch"] += 1
                failures.append("%s: the reopened store reads %s" % (where, diff[:3]))

        # The power-cut copy: clean, and a prefix of the writes with every acknowledged one in it.
        if cut is not None:
            totals["cuts"] += 1
            acked_before, cut_durable, (problem, rows) = cut
            if problem:
                totals["cuts_bad"] += 1
                failures.append("%s: the power-cut copy does not open clean: %s" % (where, problem))
            elif prefix_of(model, writes, acked_before, rows) is None:
                totals["cuts_bad"] += 1
                diff = differences(apply(model, writes[:acked_before]), rows)
                failures.append("%s: the power-cut copy is no prefix holding the %d writes acknowledged "
                                "before it: %s" % (where, acked_before, diff[:3]))
            if not problem and lost_durable(writes, cut_durable, rows):
                lost = lost_durable(writes, cut_durable, rows)
                totals["lost_durable"] += len(lost)
                failures.append("%s: the power-cut copy misses %d write(s) called durable before it, e.g. %s" %
                                (where, len(lost), lost[:3]))

        # The killed file as it lies.
        problem, rows = read_copy(files, os.path.join(args.work, "killed"))
        totals["acked"] += len(acked)
        if problem:
            totals["unclean"] += 1
            failures.append("%s: the file does not open clean after the kill: %s" % (where, problem))
            model = rows
            continue
        totals["durable"] += sum(1 for x in writes if x[0] <= durable)
        lost = lost_durable(writes, durable, rows)
        if lost:
            totals["lost_durable"] += len(lost)
            failures.append("%s: %d write(s) the store called durable missing after the kill, e.g. %s" %
                            (where, len(lost), lost[:3]))
        new_model, lost = settle_kill(model, writes, acked, rows)
        if len(writes) > len(acked) and new_model == apply(apply(model, [x for x in writes if x[0] in acked]),
                                                           [x for x in writes if x[0] not in acked][:1]):
            totals["inflight_landed"] += 1
        if lost:
            totals["lost"] += len(lost)
            failures.append("%s: %d acknowledged write(s) missing after the kill, e.g. %s" %
                            (where, len(lost), lost[:3]))
        model = new_model

    took = time.monotonic() - started
    sync_check(args, failures)
    if args.game and args.game_trials:
        game_started = time.monotonic()
        game_trials(args, rng, totals, failures)
        game_took = time.monotonic() - game_started
    print("crash-test: %d trials in %.1f s (%d killed by SIGKILL), %d acknowledged writes" %
          (args.trials, took, totals["kills"], totals["acked"]))
    print("crash-test: lost acknowledged writes: %d; files not opening clean: %d; reopenings that warned: %d; "
          "reopenings reading otherwise: %d" % (totals["lost"], totals["unclean"], totals["store_words"],
                                               totals["reopen_mismatch"]))
    print("crash-test: the write in flight had landed in %d kills" % totals["inflight_landed"])
    print("crash-test: power cuts: %d copies, %d not clean or not a prefix" % (totals["cuts"], totals["cuts_bad"]))
    print("crash-test: writes the store called durable: %d; of those, missing after a kill or from a power-cut "
          "copy: %d" % (totals["durable"], totals["lost_durable"]))
    if args.game and args.game_trials:
        print("crash-test: the game through its menus: %d trials in %.1f s (%d killed by SIGKILL), %d levels "
              "completed and %d guns bought as reported; reported progress missing after a kill: %d; "
              "power-cut copies: %d" % (args.game_trials, game_took, totals["game_kills"], totals["game_levels"],
                                        totals["game_bought"], totals["game_lost"], totals["game_cuts"]))
    for f in failures[:20]:
        print("crash-test: " + f)
    if failures:
        print("crash-test: FAIL (%d problems)" % len(failures))
        return 1
    print("crash-test: PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
