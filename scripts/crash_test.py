#!/usr/bin/env python3
"""Kills headless play (`kill -9`) at random moments and proves that the save survives each time.

Each lane is one save file played by `railguard sim` from cycle to cycle. A cycle starts the game on the
save, lets it play for a random moment and kills it. The harness then reopens the save, checks SQLite's
integrity and compares every value with its own journal: the state it verified before the cycle plus
each write the game logged in that cycle ("Store write KEY = VALUE", logged and flushed before the write
is made). Every logged write but the last must be in the save; the last may hold its new or its old
value. Anything else, a value lost, moved back or never written, is a loss. The verified save is the
next cycle's starting state, so progress (level, replay counter, coins, eggs, unlocks, equipped gun and
train, flags) accumulates over the run.

    scripts/crash_test.py --binary build/release/railguard [--kills 1000] [--lanes 8] [--seed 1]
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

JOURNAL = re.compile(r'Store (write|delete) ("(?:[^"\\]|\\.)*")(?: = (.*))?$')
DELETE_ALL = re.compile(r'Store delete all$')
FAILED = re.compile(r'settings store .*: cannot (write|delete|clear)')

# The keys a player would miss first, shown in the report with their values at the end.
WATCHED = ["CurrentLevel", "ReplayMaxLevel", "CurrentCoin", "CurrentEgg", "CurrentGun", "CurrentTrain"]


def read_save(path):
    """The settings of a save after a crash, opened as the game opens it (the log replayed), and
    SQLite's own verdict on the file."""
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        # A kill in the first moments can land before the game has made its table: an empty save,
        # which the journal check then holds against any write the game said it made.
        made = db.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'").fetchone()
        rows = db.execute("SELECT key, value FROM settings").fetchall() if made else []
    finally:
        db.close()
    return verdict, dict(rows)


def journal(log_path):
    """The writes the game logged, in order, as (op, key, value); and whether a write failed."""
    entries, failed = [], []
    if not os.path.exists(log_path):
        return entries, failed
    with open(log_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if DELETE_ALL.search(line):
                entries.append(("clear", None, None))
                continue
            m = JOURNAL.search(line)
            if m:
                value = json.loads(m.group(3)) if m.group(3) is not None else None
                entries.append((m.group(1), json.loads(m.group(2)), value))
            elif FAILED.search(line):
                failed.append(line)
    return entries, failed


def apply(state, entry):
    op, key, value = entry
    state = dict(state)
    if op == "clear":
        state.clear()
    elif op == "delete":
        state.pop(key, None)
    else:
        state[key] = value
    return state


def check(before, entries, found):
    """What is wrong with the save `found` after a kill, given the verified state before the cycle and
    the cycle's journal. Empty when nothing committed was lost."""
    done = before
    for entry in entries[:-1]:
        done = apply(done, entry)
    # The last logged write may or may not have been made.
    candidates = [done] if not entries else [done, apply(done, entries[-1])]
    if any(found == c for c in candidates):
        return []
    expected = candidates[-1]
    problems = []
    for key in sorted(set(expected) | set(found)):
        allowed = [c.get(key, "<absent>") for c in candidates]
        if found.get(key, "<absent>") not in allowed:
            problems.append(f"{key}: the save holds {found.get(key, '<absent>')!r}, the journal says "
                            f"{' or '.join(repr(a) for a in dict.fromkeys(allowed))}")
    return problems


class Lane:
    def __init__(self, index, args, folder):
        self.index = index
        self.args = args
        self.folder = os.path.join(folder, f"lane{index}")
        os.makedirs(self.folder)
        self.save = os.path.join(self.folder, "save.db")
        self.log = os.path.join(self.folder, "railguard.log")
        self.random = random.Random(args.seed * 1000 + index)
        self.state = {}
        self.kills = 0
        self.early = 0  # cycles the sim ended by itself before its kill
        self.writes = 0
        self.losses = []
        self.first = None

    def cycle(self, number):
        seed = self.random.randrange(1, 1 << 30)
        command = [self.args.binary, "sim", "--levels", "10000", "--seed", str(seed), "--bot",
                   self.random.choice(["nearest", "leaver", "still"]), "--save", self.save, "--log", self.log]
        if self.args.data:
            command += ["--data", self.args.data]
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        moment = self.random.uniform(self.args.min_seconds, self.args.max_seconds)
        ended = None
        try:
            process.wait(timeout=moment)
            # The sim ends by itself when its bot cannot finish a level (status 2, a long level left again
            # and again): no kill this cycle, but the save is checked all the same. Any other end is a crash.
            self.early += 1
            if process.returncode not in (0, 2):
                ended = f"ended by itself with status {process.returncode} before the kill"
        except subprocess.TimeoutExpired:
            os.kill(process.pid, signal.SIGKILL)
            process.wait()
            self.kills += 1
        entries, failed = journal(self.log)
        self.writes += len(entries)
        verdict, found = read_save(self.save)
        problems = [] if verdict == "ok" else [f"integrity check: {verdict}"]
        problems += [f"a write failed: {line}" for line in failed]
        if ended:
            problems.append(ended)
        problems += check(self.state, entries, found)
        if problems:
            kept = os.path.join(self.folder, f"cycle{number}")
            os.makedirs(kept)
            for path in (self.save, self.log):
                if os.path.exists(path):
                    shutil.copy(path, kept)
            self.losses.append((number, moment, problems, kept))
        self.state = found
        if self.first is None and "CurrentLevel" in found:
            self.first = dict(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", default="")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--lanes", type=int, default=8)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--min-seconds", type=float, default=0.05)
    parser.add_argument("--max-seconds", type=float, default=2.5)
    parser.add_argument("--keep", action="store_true", help="keep the lanes' folders")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="railguard-crash-")
    lanes = [Lane(i, args, folder) for i in range(max(1, min(args.lanes, args.kills)))]
    per_lane = [args.kills // len(lanes) + (i < args.kills % len(lanes)) for i in range(len(lanes))]
    started = time.time()

    def run(lane, count):
        # Cycles until the lane has its kills (a cycle that ended by itself does not count), within bounds.
        n = 0
        while lane.kills < count and n < 3 * count:
            n += 1
            lane.cycle(n)

    with ThreadPoolExecutor(len(lanes)) as pool:
        for future in [pool.submit(run, lane, n) for lane, n in zip(lanes, per_lane)]:
            future.result()

    kills = sum(lane.kills for lane in lanes)
    writes = sum(lane.writes for lane in lanes)
    losses = [(lane.index, *loss) for lane in lanes for loss in lane.losses]
    early = sum(lane.early for lane in lanes)
    print(f"crash test: {kills} kills in {len(lanes)} lanes, {writes} logged writes, "
          f"{len(losses)} cycles with a loss, {time.time() - started:.0f} s "
          f"({early} more cycles ended by themselves before their kill, their saves checked too)")
    for lane in lanes:
        shown = ", ".join(f"{k} {lane.state.get(k, '-')}" for k in WATCHED)
        print(f"  lane {lane.index}: {lane.kills} kills, {lane.writes} writes; at the end {shown}")
    for index, number, moment, problems, kept in losses[:20]:
        print(f"  LOSS lane {index} cycle {number} (killed at {moment:.2f} s; kept in {kept}):")
        for p in problems[:10]:
            print(f"    {p}")
    if not losses and not args.keep:
        shutil.rmtree(folder)
    return 1 if losses or kills == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
