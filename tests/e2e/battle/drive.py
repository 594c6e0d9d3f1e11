"""Plays a headless run by what it shows instead of by fixed frames: every input
goes in at the first frame the state it waits for is there, found by replaying
the run with dumps (the same seed, save and input give the same frames, so each
replay reaches the same state and goes one step further).

    d = Drive(game, work, save_dir, ["--seed", "1"])
    d.add(30, "tap titleButton2")
    d.settled("Enemy2", "Ally1", mark="placed")    # the entry animation is over
    d.press("tap Button1", 'shown("WinWindow")')   # pressed again until it takes
    d.check("placed", 'text("EnemyName2") == "水素"')
    d.finish(d.frame, shots=[(d.marks["placed"], "placed.png")])
"""
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check import environment, failures  # noqa: E402


class Drive:
    def __init__(self, game, work, save, args):
        # Each replay starts from a fresh copy of the save: a run may write to it.
        self.game, self.work, self.save, self.args = game, work, save, list(args)
        self.lines = []
        self.frame = 0
        self.marks = {}
        self.runs = 0

    def add(self, frame, command):
        self.lines.append(f"{frame} {command}")
        self.frame = max(self.frame, frame)

    def run(self, frames, dumps=(), shots=(), stopped_ok=()):
        self.runs += 1
        for _, p in dumps:
            if os.path.exists(p):
                os.remove(p)
        save = os.path.join(self.work, "replay-save")
        shutil.rmtree(save, ignore_errors=True)
        shutil.copytree(self.save, save)
        path = os.path.join(self.work, "drive-input.txt")
        with open(path, "w") as f:
            f.write("\n".join(self.lines) + "\n")
        cmd = [self.game, "--headless", *self.args, "--save-dir", save, "--input", path, "--frames", str(frames)]
        for frame, p in dumps:
            cmd += ["--dump", f"{frame}:{p}"]
        for frame, p in shots:
            cmd += ["--screenshot", f"{frame}:{p}"]
        r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0 and r.returncode not in stopped_ok:
            sys.exit(f"drive: the run stopped with status {r.returncode}:\n{r.stderr[-2000:]}\ninput:\n" +
                     "\n".join(self.lines))

    def dump_path(self, frame):
        return os.path.join(self.work, f"dump{frame}.json")

    def until(self, *checks, within=900, every=2, mark=None):
        """Moves to the first frame after the current one where every check holds."""
        frames = list(range(self.frame + 1, self.frame + within + 1, every))
        self.run(frames[-1], dumps=[(f, self.dump_path(f)) for f in frames])
        failed = []
        for f in frames:
            failed = failures(json.load(open(self.dump_path(f))), checks)
            if not failed:
                self.frame = f
                if mark:
                    self.marks[mark] = f
                return f
        sys.exit(f"drive: frames {frames[0]}-{frames[-1]} never showed it; at the last one failed:\n  " +
                 "\n  ".join(failed) + "\ninput:\n" + "\n".join(self.lines))

    def settled(self, *paths, still=40, within=900, every=2, mark=None):
        """Moves to the first frame where every object of `paths` exists and has not
        moved for `still` frames (an entry animation is over)."""
        frames = list(range(self.frame + 1, self.frame + within + 1, every))
        self.run(frames[-1], dumps=[(f, self.dump_path(f)) for f in frames])
        last, since = None, None
        for f in frames:
            at = environment(json.load(open(self.dump_path(f))))["at"]
            now = [(at(p) or {}).get("pos") for p in paths]
            if None in now or now != last:
                last, since = now, f
            elif f - since >= still:
                self.frame = f
                if mark:
                    self.marks[mark] = f
                return f
        sys.exit(f"drive: {paths} never stood still in frames {frames[0]}-{frames[-1]}")

    def first(self, cases, within=900, every=2):
        """Like until(), for several outcomes: the name of the first whose checks hold."""
        frames = list(range(self.frame + 1, self.frame + within + 1, every))
        self.run(frames[-1], dumps=[(f, self.dump_path(f)) for f in frames])
        for f in frames:
            dump = json.load(open(self.dump_path(f)))
            for name, checks in cases.items():
                if not failures(dump, checks):
                    self.frame = f
                    return name
        sys.exit(f"drive: frames {frames[0]}-{frames[-1]} showed none of {list(cases)}\ninput:\n" +
                 "\n".join(self.lines))

    def press(self, command, *checks, gap=20, within=900, every=2, mark=None):
        """Gives the input on the next frame and again every `gap` frames (a press
        the game is not ready for is ignored) until the checks hold; the presses
        after the one that took are dropped."""
        start = self.frame + 1
        presses = list(range(start, start + within, gap))
        kept = list(self.lines)
        self.lines += [f"{f} {command}" for f in presses]
        frames = list(range(start + 1, start + within + 1, every))
        # A later press may name an object the taken one closed (status 3); the
        # dumps up to there are all that is read.
        self.run(frames[-1], dumps=[(f, self.dump_path(f)) for f in frames], stopped_ok=(3,))
        failed = []
        for f in frames:
            if not os.path.exists(self.dump_path(f)):
                break
            failed = failures(json.load(open(self.dump_path(f))), checks)
            if not failed:
                self.lines = kept + [f"{p} {command}" for p in presses if p < f]
                self.frame = f
                if mark:
                    self.marks[mark] = f
                return f
        sys.exit(f"drive: '{command}' from frame {start} never led to it; failed:\n  " + "\n  ".join(failed) +
                 "\ninput:\n" + "\n".join(self.lines))

    def dump(self, frame=None):
        return json.load(open(self.dump_path(self.frame if frame is None else frame)))

    def text(self, path, frame=None):
        """An object's text in the dump of the current (or a marked) frame."""
        return environment(self.dump(frame))["text"](path)

    def at(self, path, frame=None):
        """An object in the dump of the current (or a given) frame."""
        return environment(self.dump(frame))["at"](path)

    def check(self, mark, *checks):
        """The checks on the dump of a marked frame (kept from the replay that found it)."""
        frame = self.marks[mark]
        failed = failures(json.load(open(self.dump_path(frame))), checks)
        if failed:
            sys.exit(f"frame {frame} ({mark}): failed:\n  " + "\n  ".join(failed))

    def finish(self, frames, dumps=(), shots=()):
        """One last replay to `frames` with dumps and screenshots at marked frames."""
        self.run(frames, dumps=dumps, shots=shots)
