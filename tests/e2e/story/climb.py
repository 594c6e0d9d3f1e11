"""The climb of Tower1 as key holds: climb.py PLAN_TXT prints one "key" line per
hold ("+N key up 40"), read from the map's own plan, so the walk follows the
corridor as it is drawn: from the gate's corridor (x 0, y 7) row by row to the
top room's door (y 113), diagonal where the corridor turns.
A hold covers the corridor centre's run in one direction; the walls hold the
player in when the guess of the speed is a little off."""
import sys

STRAIGHT = 0.083   # units a frame with one key held
DIAGONAL = 0.0495  # per axis with two keys held


def centres(plan_text):
    body = plan_text.split("\nplan\n", 1)[1].split("\nend", 1)[0].split("\n")
    out = {}
    for r, row in enumerate(body):
        cols = [c for c, ch in enumerate(row) if ch != "#"]
        if cols:
            out[r] = ((-20 + 2 * cols[0]) + (-20 + 2 * cols[-1] + 2)) / 2, 130 - 2 * r - 1
    return out


def holds(plan_text, first_row=61, last_row=8):
    c = centres(plan_text)
    rows = list(range(first_row, last_row - 1, -1))
    runs = []  # (dx, dy) of runs with one sign of dx
    for a, b in zip(rows, rows[1:]):
        dx = c[b][0] - c[a][0]
        sign = (dx > 0) - (dx < 0)
        if runs and runs[-1][2] == sign:
            runs[-1][0] += dx
            runs[-1][1] += 2
        else:
            runs.append([dx, 2, sign])
    out = []
    for dx, dy, sign in runs:
        both = min(abs(dx), dy)
        up = round(both / DIAGONAL + (dy - both) / STRAIGHT)
        side = round(both / DIAGONAL + (abs(dx) - both) / STRAIGHT)
        out.append((up, "right" if sign > 0 else "left", side if sign else 0))
    return out


if __name__ == "__main__":
    for up, side, n in holds(open(sys.argv[1], encoding="utf-8").read()):
        print(f"+2 key up {up}")
        if n:
            print(f"+0 key {side} {n}")
        print(f"+{max(up, n)} key up 1")
