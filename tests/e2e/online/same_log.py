"""same_log.py A.json B.json: both peers of a duel played the same battle.

Each dump carries its battle's log (every action, HP and SP change, state and
random draw in order). The peers see the battle from opposite sides, so B's log
is mirrored (slots 0-3 and 4-7 swap, and so do the streams named for a side)
before it is compared with A's. Draws from a peer's own generator ("rand": the
looks of the battle) are not shared and are left out. The set-up draws each
monster's figures from the stream its side shares, in an order that depends on
which peer places first, so they are compared as a set; everything from the
first turn on must agree line for line, up to the result, which each side sees
as its own."""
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


def split(lines):
    first = next((i for i, line in enumerate(lines) if line.startswith("turn ")), len(lines))
    return lines[:first], [line for line in lines[first:] if not line.startswith("end ")]


a = shared(sys.argv[1])
b = [mirror(line) for line in shared(sys.argv[2])]
assert a and a[0].endswith(" online"), f"A's log is not of a duel: {a[:1]}"
(set_a, play_a), (set_b, play_b) = split(a), split(b)
assert sorted(set_a) == sorted(set_b), "the peers placed different monsters:\n" + "\n".join(
    sorted(set(set_a) ^ set(set_b)))
assert play_a, "the duel's log holds no turn"
for i, (x, y) in enumerate(zip(play_a, play_b)):
    assert x == y, f"the peers' battles part at line {i} of the turns: A {x!r}, B (mirrored) {y!r}"
assert len(play_a) == len(play_b), f"one peer's battle goes on: {len(play_a)} lines against {len(play_b)}"
print(f"same battle: {len(play_a)} lines from the first turn on, {len(set_a)} at set-up")
