"""same_log.py A.json B.json: both peers of a duel played the same battle.

Each dump carries its battle's log (every action, HP and SP change, state and
random draw in order). The peers see the battle from opposite sides, so B's log
is mirrored (slots 0-3 and 4-7 swap, and so do the streams named for a side)
before it is compared with A's. Draws from a peer's own generator ("rand": the
looks of the battle) are not shared and are left out. Each peer makes a run of
draws for all eight battlers in its own slot order (the set-up's figures, the
turn's speed spread), so the same numbers come in another order: a run of draws
between two other lines is compared as a set. Every other line (the turn's order,
each action, HP and SP change and state) must agree in order, up to the result,
which each side sees as its own."""
import json
import sys


def mirror_slot(token):
    n = int(token)
    return str((n + 4) % 8) if n >= 0 else token


def mirror(line):
    w = line.split()
    if line.startswith("net "):
        w[1] = {"ally": "enemy", "enemy": "ally"}[w[1]]
    elif w[0] in ("hp", "sp", "state"):
        w[1] = mirror_slot(w[1])
    elif w[0] == "act":  # act P skill S > T
        w[1], w[5] = mirror_slot(w[1]), mirror_slot(w[5])
    elif w[0] == "item":  # item I > T
        w[3] = mirror_slot(w[3])
    elif w[0] == "turn":  # turn N order P...
        w[3:] = [mirror_slot(t) for t in w[3:]]
    return " ".join(w)


def shared(path):
    log = json.load(open(path))["battleLog"]
    assert not log["truncated"], f"{path}: the battle log was cut short"
    return [line for line in log["lines"] if not line.startswith("rand ")]


def runs(lines):
    """The log as a list of items: a line, or a sorted tuple of a run of draws."""
    out, draws = [], []
    for line in lines:
        if line.startswith("net "):
            draws.append(line)
            continue
        if draws:
            out.append(tuple(sorted(draws)))
            draws = []
        if not line.startswith("end "):
            out.append(line)
    if draws:
        out.append(tuple(sorted(draws)))
    return out


a = shared(sys.argv[1])
b = [mirror(line) for line in shared(sys.argv[2])]
assert a and a[0].endswith(" online"), f"A's log is not of a duel: {a[:1]}"
ra, rb = runs(a), runs(b)
assert any(isinstance(x, str) and x.startswith("turn ") for x in ra), "the duel's log holds no turn"
for i, (x, y) in enumerate(zip(ra, rb)):
    assert x == y, f"the peers' battles part at item {i}: A {x!r}, B (mirrored) {y!r}"
assert len(ra) == len(rb), f"one peer's battle goes on: {len(ra)} items against {len(rb)}"
turns = sum(1 for x in ra if isinstance(x, str) and x.startswith("turn "))
print(f"same battle: {len(a)} shared lines, {turns} turns")
