#!/usr/bin/env python3
"""Writes the pictures of the monster box, the synthesis lab and the shop
(content/art/lab/ and content/art/shop/). Palette and measures follow
content/art/STYLE.md; run from the checkout: python3 tools/lab-scenes/art.py"""
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
EDGE = "#a8d8ff"
INK = "#10162b"
ACCENT = "#ffd166"


def write(folder, name, w, h, body):
    path = os.path.join(ROOT, folder, name)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body)
        f.write("</svg>\n")


def hexagon(cx, cy, r, rot=0.0):
    pts = []
    for k in range(6):
        a = math.radians(60 * k + rot)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def backdrop(top, bottom, glow, seed):
    """A full-screen backdrop: a dark gradient with a faint honeycomb of rings."""
    out = [f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
           f'<radialGradient id="l" cx="50%" cy="42%" r="60%"><stop offset="0" stop-color="{glow}" stop-opacity="0.35"/>'
           f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient></defs>\n',
           '<rect width="828" height="1475" fill="url(#g)"/>\n<rect width="828" height="1475" fill="url(#l)"/>\n']
    r = 46
    dx = r * 1.5
    dy = r * math.sqrt(3)
    state = seed
    for col in range(0, 14):
        for row in range(0, 18):
            x = col * dx
            y = row * dy + (dy / 2 if col % 2 else 0)
            state = (state * 1103515245 + 12345) & 0x7fffffff
            alpha = 0.05 + (state % 7) * 0.012
            out.append(f'<polygon points="{hexagon(x, y, r - 3)}" fill="none" stroke="{EDGE}" '
                       f'stroke-opacity="{alpha:.3f}" stroke-width="2"/>\n')
            if state % 11 == 0:
                out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5" fill="{glow}" fill-opacity="0.35"/>\n')
    return "".join(out)


def cell_frame():
    return (f'<rect x="3" y="3" width="134" height="134" rx="22" fill="#0d1430" fill-opacity="0.85" '
            f'stroke="{EDGE}" stroke-opacity="0.55" stroke-width="3"/>\n'
            f'<rect x="11" y="11" width="118" height="118" rx="16" fill="none" stroke="{EDGE}" '
            f'stroke-opacity="0.18" stroke-width="2"/>\n')


def empty_cell():
    # Corner brackets rather than a dashed outline: dashes on the rounded corners
    # left stray strokes across the cell when drawn small.
    out = []
    for x, y, dx, dy in ((14, 14, 1, 1), (114, 14, -1, 1), (14, 114, 1, -1), (114, 114, -1, -1)):
        out.append(f'<path d="M{x} {y + 26 * dy} V{y + 10 * dy} Q{x} {y} {x + 10 * dx} {y} H{x + 26 * dx}" '
                   f'fill="none" stroke="{EDGE}" stroke-opacity="0.35" stroke-width="3" stroke-linecap="round"/>\n')
    out.append(f'<circle cx="64" cy="64" r="6" fill="{EDGE}" fill-opacity="0.3"/>\n')
    return "".join(out)


def arrow(direction):
    # A round near-white button with a chevron; the screens tint it.
    pts = "34,22 54,40 34,58" if direction == "right" else "46,22 26,40 46,58"
    return (f'<circle cx="40" cy="40" r="36" fill="#f4f7ff" stroke="{EDGE}" stroke-width="4"/>\n'
            f'<polyline points="{pts}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" '
            f'stroke-linejoin="round"/>\n')


def flask(colour, kind):
    """A catalyst: a round flask glowing in its colour, with a mark of its kind."""
    marks = {
        "heat": '<path d="M64 92 C52 80 58 70 64 62 C70 72 78 80 64 92 Z" fill="#fff4c2"/>',
        "spark": '<polyline points="68,58 56,78 68,78 58,98" fill="none" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>',
        "press": '<path d="M48 66 L80 66 M52 78 L76 78 M56 90 L72 90" stroke="#fff" stroke-width="6" stroke-linecap="round"/>',
        "uv": '<circle cx="64" cy="80" r="10" fill="#fff"/><path d="M64 58 V64 M64 96 V102 M42 80 H48 M80 80 H86" stroke="#fff" stroke-width="5" stroke-linecap="round"/>',
        "light": '<path d="M64 62 L69 75 L83 76 L72 85 L76 99 L64 91 L52 99 L56 85 L45 76 L59 75 Z" fill="#fff"/>',
        "solid": '<polygon points="' + hexagon(64, 80, 16, 30) + '" fill="none" stroke="#fff" stroke-width="5"/>',
        "hb": '<path d="M50 88 L64 70 L78 88" stroke="#fff" stroke-width="5" fill="none"/><circle cx="64" cy="70" r="8" fill="#fff"/><circle cx="50" cy="88" r="6" fill="#fff"/><circle cx="78" cy="88" r="6" fill="#fff"/>',
    }
    return (f'<defs><radialGradient id="c" cx="45%" cy="40%" r="60%"><stop offset="0" stop-color="#ffffff"/>'
            f'<stop offset="0.35" stop-color="{colour}"/><stop offset="1" stop-color="{colour}" stop-opacity="0.55"/>'
            f'</radialGradient><radialGradient id="h" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="{colour}" '
            f'stop-opacity="0.6"/><stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>\n'
            f'<circle cx="64" cy="78" r="62" fill="url(#h)"/>\n'
            f'<path d="M52 8 H76 V36 C100 44 110 64 106 86 C102 110 84 122 64 122 C44 122 26 110 22 86 '
            f'C18 64 28 44 52 36 Z" fill="url(#c)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'<rect x="48" y="4" width="32" height="10" rx="4" fill="#f4f7ff" stroke="{INK}" stroke-width="3"/>\n'
            f'{marks[kind]}\n'
            f'<path d="M38 66 C36 76 38 88 46 98" fill="none" stroke="#fff" stroke-opacity="0.7" stroke-width="5" '
            f'stroke-linecap="round"/>\n')


def reaction_circle():
    """The synthesis circle: rings, a hexagon, and the four material stations."""
    c = 360
    # On a dark panel of its own: the lab's windows must not show through the swirl.
    out = [f'<defs><radialGradient id="core" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#7fe8ff" '
           f'stop-opacity="0.55"/><stop offset="0.6" stop-color="#3a5cff" stop-opacity="0.18"/>'
           f'<stop offset="1" stop-color="#1b2440" stop-opacity="0"/></radialGradient>'
           f'<radialGradient id="panel" cx="50%" cy="50%" r="70%"><stop offset="0" stop-color="#16234a"/>'
           f'<stop offset="1" stop-color="#060a18"/></radialGradient></defs>\n',
           f'<rect x="4" y="4" width="712" height="712" rx="40" fill="url(#panel)" fill-opacity="0.97" '
           f'stroke="{EDGE}" stroke-opacity="0.6" stroke-width="4"/>\n',
           f'<ellipse cx="{c}" cy="{c}" rx="350" ry="300" fill="url(#core)"/>\n']
    for r, a, w in ((330, 0.55, 4), (300, 0.3, 2), (210, 0.45, 3), (120, 0.35, 2)):
        out.append(f'<ellipse cx="{c}" cy="{c}" rx="{r}" ry="{r * 0.62:.0f}" fill="none" stroke="{EDGE}" '
                   f'stroke-opacity="{a}" stroke-width="{w}"/>\n')
    out.append(f'<polygon points="{hexagon(c, c, 170, 30)}" transform="translate(0 {c * 0.38:.0f}) scale(1 0.62)" '
               f'fill="none" stroke="{ACCENT}" stroke-opacity="0.55" stroke-width="3"/>\n')
    for k in range(24):
        a = math.radians(15 * k)
        x1, y1 = c + 300 * math.cos(a), c + 300 * 0.62 * math.sin(a)
        x2, y2 = c + 330 * math.cos(a), c + 330 * 0.62 * math.sin(a)
        out.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{EDGE}" '
                   f'stroke-opacity="0.5" stroke-width="2"/>\n')
    return "".join(out)


def burst():
    """The flash when the new substance appears: rays and a soft core."""
    out = ['<defs><radialGradient id="b" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff"/>'
           f'<stop offset="0.35" stop-color="{ACCENT}" stop-opacity="0.8"/><stop offset="1" stop-color="{ACCENT}" '
           'stop-opacity="0"/></radialGradient></defs>\n', '<circle cx="128" cy="128" r="120" fill="url(#b)"/>\n']
    for k in range(16):
        a = math.radians(22.5 * k)
        ln = 124 if k % 2 == 0 else 90
        x, y = 128 + ln * math.cos(a), 128 + ln * math.sin(a)
        out.append(f'<line x1="128" y1="128" x2="{x:.1f}" y2="{y:.1f}" stroke="#fff" stroke-opacity="0.7" '
                   f'stroke-width="{6 if k % 2 == 0 else 3}" stroke-linecap="round"/>\n')
    return "".join(out)


def coin():
    return (f'<circle cx="24" cy="24" r="20" fill="{ACCENT}" stroke="{INK}" stroke-width="4"/>\n'
            f'<circle cx="24" cy="24" r="12" fill="none" stroke="#b8860b" stroke-width="3"/>\n'
            f'<path d="M24 16 L26.5 21.5 L32 22 L28 26 L29 32 L24 29 L19 32 L20 26 L16 22 L21.5 21.5 Z" '
            f'fill="#fff6d0"/>\n')


def row_plate():
    return (f'<rect x="2" y="2" width="656" height="92" rx="18" fill="#f4f7ff" stroke="{EDGE}" stroke-width="4"/>\n'
            f'<path d="M20 78 L640 78" stroke="#d5def5" stroke-width="4" stroke-linecap="round"/>\n')


def awning():
    out = []
    for k in range(12):
        colour = "#e85d75" if k % 2 == 0 else "#f4f7ff"
        x = k * 69
        out.append(f'<path d="M{x} 0 H{x + 69} V70 C{x + 69} 92 {x} 92 {x} 70 Z" fill="{colour}"/>\n')
    out.append(f'<rect width="828" height="10" fill="{INK}" fill-opacity="0.6"/>\n')
    return "".join(out)


def main():
    write("lab", "box_back.svg", 828, 1475, backdrop("#121a36", "#070b1a", "#5b7cff", 7))
    write("lab", "lab_back.svg", 828, 1475, backdrop("#0e1f2e", "#060a16", "#36e0c8", 11))
    write("lab", "cell.svg", 140, 140, cell_frame())
    write("lab", "empty_cell.svg", 128, 128, empty_cell())
    write("lab", "page_left.svg", 80, 80, arrow("left"))
    write("lab", "page_right.svg", 80, 80, arrow("right"))
    write("lab", "reaction_circle.svg", 720, 720, reaction_circle())
    write("lab", "burst.svg", 256, 256, burst())
    # By catalyst code (the lab's itemSprite); code 2 has no catalyst.
    catalysts = {1: ("#ff7a45", "heat"), 3: ("#ffd23f", "spark"), 4: ("#6ea8ff", "press"),
                 5: ("#b57bff", "uv"), 6: ("#fff07a", "light"), 7: ("#e0a030", "solid"),
                 8: ("#ff5ea8", "press"), 9: ("#5fe0a0", "hb"), 10: ("#d8dde6", "solid"),
                 11: ("#6b5a4e", "solid")}
    for code, (colour, kind) in catalysts.items():
        write("lab", f"catalyst_{code:02d}.svg", 128, 128, flask(colour, kind))
    write("shop", "shop_back.svg", 828, 1475, backdrop("#2a1a2e", "#0c0814", "#ffb36b", 5))
    write("shop", "awning.svg", 828, 96, awning())
    write("shop", "coin.svg", 48, 48, coin())
    write("shop", "row.svg", 660, 96, row_plate())


if __name__ == "__main__":
    sys.exit(main())
