#!/usr/bin/env python3
"""Writes the balance table: balance.py SIM [--plan FILE] [--battles N] [--seed S] [--check]

Plays every fight of the plan (tools/luminata-sim/balance.plan) with luminata-sim
and prints docs/balance.md to stdout. With --check the status is 1 when a fight
misses its target (the table is still printed)."""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def targets(kind):
    """(lowest win %, highest win %, highest mean HP left %) of a target kind."""
    return {"tutorial": (99.0, 100.0, 100.0), "boss": (60.0, 98.0, 100.0), "wild": (95.0, 100.0, 90.0)}[kind]


def play(sim, side0, party, battles, seed):
    what, number = side0.split()
    out = subprocess.run([sim, "--battles", str(battles), "--seed", str(seed), "--" + what, number, "--side1", party],
                         check=True, capture_output=True, text=True).stdout
    won = float(re.search(r"^side 1 wins +\d+ +([\d.]+)%", out, re.M).group(1))
    capped = float(re.search(r"^capped +\d+ +([\d.]+)%", out, re.M).group(1))
    turns = float(re.search(r"mean ([\d.]+), shortest", out).group(1))
    hp = float(re.search(r"^side 1 HP left: mean ([\d.]+)%", out, re.M).group(1))
    return won, capped, turns, hp


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--plan", default=os.path.join(HERE, "balance.plan"))
    ap.add_argument("--battles", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    rows = []
    for line in open(a.plan, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        region, fight, side0, party, kind, why = (f.strip() for f in line.split("|"))
        won, capped, turns, hp = play(a.sim, side0, party, a.battles, a.seed)
        lo, hi, most_hp = targets(kind)
        ok = lo <= won <= hi and hp <= most_hp and capped == 0
        rows.append((region, fight, side0, party, why, kind, won, turns, hp, ok))
    print("# Balance table")
    print()
    print("Written by `python3 tools/luminata-sim/balance.py build/test/bin/luminata-sim > docs/balance.md`")
    print(f"({a.battles} battles a fight, seed {a.seed}); the fights and parties are in")
    print("`tools/luminata-sim/balance.plan`. Each fight is played by `luminata-sim` with side 0 built")
    print("from the shipped enemy records exactly as the battle builds them (offsets, skills, traits),")
    print("a story battle's own group or groups drawn from the zone as the field draws them, against")
    print("the party at full HP, both sides choosing automatically (the command window's automatic")
    print("choice). Targets: tutorial never lost; bosses won 60-98 %; wild zones won 95 % or more with")
    print("the party ending below 90 % HP on average (a fight that costs something).")
    print()
    print("| region | fight | side 0 | party (species:level) | why this party | won | turns | HP left | target |")
    print("|---|---|---|---|---|---|---|---|---|")
    for region, fight, side0, party, why, kind, won, turns, hp, ok in rows:
        lo, hi, most_hp = targets(kind)
        want = f"{kind} {lo:g}-{hi:g} %" + (f", HP <= {most_hp:g} %" if most_hp < 100 else "")
        print(f"| {region} | {fight} | {side0} | {party} | {why} | {won:.1f} % | {turns:.2f} | {hp:.1f} % | "
              f"{want}: {'ok' if ok else 'MISSED'} |")
    missed = [r for r in rows if not r[-1]]
    print()
    print(f"{len(rows) - len(missed)} of {len(rows)} fights on target.")
    return 1 if a.check and missed else 0


if __name__ == "__main__":
    sys.exit(main())
