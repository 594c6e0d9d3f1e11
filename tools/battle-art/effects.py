"""Battle effect pictures and content/scenes/BattleEffects.json.

Every effect number gets a picture in content/art/battle/effects/ drawn from a
handful of motifs (burst, flame, drops, bolt, ring, arrow, shield, sparkles, ...) in
the colours of its skill, and a template "EffectN" that shows it and fades itself
out (Effect.autoDelete). Effect19 is the number display: five texts on the canvas.
"Attack0".."Attack4" are the normal attacks by kind (slash, punch, bite, liquid, gas).
"""
import json
import math
import os
import random

S = 200  # picture size; shown at 125 pixels per unit, 1.6 units like a figure
C = S / 2


def svg(note, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{S}" height="{S}" viewBox="0 0 {S} {S}">\n'
            f"  <!-- Battle effect: {note}. Made by tools/battle-art/effects.py. -->\n"
            f"  <defs>{defs}</defs>\n  {body}\n</svg>\n")


def glow(id_, color, inner=0.85):
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" cx="{C}" cy="{C}" r="{C}">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="{inner}"/>'
            f'<stop offset="0.35" stop-color="{color}" stop-opacity="0.75"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>')


def halo(color, r=96):
    return f'<circle cx="{C}" cy="{C}" r="{r}" fill="url(#g)"/>', glow("g", color)


def star_path(points, r_out, r_in, rot=0.0, cx=C, cy=C, jitter=None):
    pts = []
    for k in range(points * 2):
        a = rot + k * math.pi / points
        r = r_out if k % 2 == 0 else r_in
        if jitter and k % 2 == 0:
            r *= jitter[k // 2]
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def burst(color, edge, points=10, seed=0):
    rng = random.Random(seed)
    jit = [rng.uniform(0.7, 1.0) for _ in range(points)]
    h, d = halo(color)
    return h + (f'<path d="{star_path(points, 92, 34, 0.2, jitter=jit)}" fill="{color}" stroke="{edge}" stroke-width="4" '
                f'stroke-linejoin="round"/><path d="{star_path(points, 56, 22, 0.5)}" fill="#ffffff" fill-opacity="0.85"/>'), d


def flame(c1, c2, c3, tongues=1):
    def tongue(x, s):
        return (f'<path d="M {x} {C + 80 * s} C {x - 60 * s} {C + 60 * s} {x - 50 * s} {C - 10 * s} {x - 10 * s} {C - 80 * s} '
                f'C {x - 5 * s} {C - 30 * s} {x + 20 * s} {C - 40 * s} {x + 25 * s} {C - 60 * s} '
                f'C {x + 60 * s} {C - 10 * s} {x + 60 * s} {C + 60 * s} {x} {C + 80 * s} Z"')
    h, d = halo(c1, 90)
    body = h
    xs = [C] if tongues == 1 else [C - 45, C + 45, C]
    ss = [1.0] if tongues == 1 else [0.6, 0.6, 0.95]
    for x, s in zip(xs, ss):
        body += tongue(x, s) + f' fill="{c1}" stroke="{c3}" stroke-width="3"/>'
        body += (f'<path d="M {x} {C + 70 * s} C {x - 30 * s} {C + 55 * s} {x - 30 * s} {C + 10 * s} {x - 5 * s} {C - 30 * s} '
                 f'C {x + 30 * s} {C + 10 * s} {x + 30 * s} {C + 55 * s} {x} {C + 70 * s} Z" fill="{c2}"/>')
    return body, d


def drops(color, edge, n=7, seed=0, big=False):
    rng = random.Random(seed)
    h, d = halo(color, 80)
    body = h
    for k in range(n):
        a = k * 2 * math.pi / n + rng.uniform(-0.2, 0.2)
        r = rng.uniform(30, 70)
        x, y, s = C + r * math.cos(a), C + r * math.sin(a), rng.uniform(10, 20) * (1.6 if big else 1)
        body += (f'<path d="M {x:.1f} {y - s * 1.6:.1f} C {x + s:.1f} {y - s * 0.2:.1f} {x + s:.1f} {y + s:.1f} {x:.1f} {y + s:.1f} '
                 f'C {x - s:.1f} {y + s:.1f} {x - s:.1f} {y - s * 0.2:.1f} {x:.1f} {y - s * 1.6:.1f} Z" fill="{color}" '
                 f'stroke="{edge}" stroke-width="3"/><circle cx="{x - s * 0.35:.1f}" cy="{y:.1f}" r="{s * 0.25:.1f}" fill="#ffffff" '
                 f'fill-opacity="0.8"/>')
    return body, d


def bolt(color, edge, forks=1):
    h, d = halo(color, 90)
    body = h
    paths = ["M 110 8 L 70 92 L 104 96 L 76 192 L 140 80 L 104 78 L 132 8 Z"]
    if forks > 1:
        paths += ["M 40 30 L 24 90 L 44 92 L 30 140 L 66 80 L 48 78 L 58 30 Z",
                  "M 168 60 L 150 110 L 166 112 L 154 160 L 186 104 L 170 102 L 182 60 Z"]
    for p in paths:
        body += f'<path d="{p}" fill="{color}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
    body += '<path d="M 112 20 L 82 88 L 112 90 L 92 160" stroke="#ffffff" stroke-width="4" fill="none" stroke-opacity="0.8"/>'
    return body, d


def ring(color, edge, rings=2):
    h, d = halo(color, 96)
    body = h
    for k in range(rings):
        r = 86 - k * 22
        body += (f'<circle cx="{C}" cy="{C}" r="{r}" fill="none" stroke="{edge}" stroke-width="{8 - k * 2}" '
                 f'stroke-opacity="{0.9 - k * 0.2:.2f}"/>')
    return body, d


def arrow(color, edge, up=True):
    h, d = halo(color, 90)
    p = "M 100 18 L 166 92 L 124 92 L 124 182 L 76 182 L 76 92 L 34 92 Z"
    t = "" if up else f' transform="rotate(180 {C} {C})"'
    return h + (f'<path d="{p}" fill="{color}" stroke="{edge}" stroke-width="6" stroke-linejoin="round"{t}/>'
                f'<path d="M 100 40 L 140 84" stroke="#ffffff" stroke-width="6" stroke-opacity="0.7" stroke-linecap="round"{t}/>'), d


def shield(color, edge, mark=""):
    h, d = halo(color, 96)
    p = "M 100 16 L 170 40 L 164 112 C 156 150 130 172 100 186 C 70 172 44 150 36 112 L 30 40 Z"
    marks = {"star": f'<path d="{star_path(5, 42, 18, -math.pi / 2, cy=92)}" fill="#ffffff" fill-opacity="0.9"/>',
             "cross": '<path d="M 100 50 L 100 140 M 64 88 L 136 88" stroke="#ffffff" stroke-width="12" stroke-linecap="round" stroke-opacity="0.85"/>',
             "": '<path d="M 100 34 L 152 52 L 148 108 C 142 138 122 156 100 166" stroke="#ffffff" stroke-width="6" fill="none" stroke-opacity="0.6"/>'}
    return h + f'<path d="{p}" fill="{color}" fill-opacity="0.85" stroke="{edge}" stroke-width="6" stroke-linejoin="round"/>' + marks[mark], d


def sparkles(color, edge, n=6, seed=0, cross=False):
    rng = random.Random(seed)
    h, d = halo(color, 90)
    body = h
    if cross:
        body += ('<path d="M 84 50 L 116 50 L 116 84 L 150 84 L 150 116 L 116 116 L 116 150 L 84 150 L 84 116 L 50 116 '
                 f'L 50 84 L 84 84 Z" fill="{color}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>')
    for k in range(n):
        x, y, r = rng.uniform(30, 170), rng.uniform(30, 170), rng.uniform(10, 26)
        body += f'<path d="{star_path(4, r, r * 0.25, 0, x, y)}" fill="#ffffff" stroke="{edge}" stroke-width="2"/>'
    return body, d


def magic_circle(color, edge):
    h, d = halo(color, 96)
    tri = lambda rot: " L ".join(f"{C + 70 * math.cos(rot + k * 2 * math.pi / 3):.1f} {C + 70 * math.sin(rot + k * 2 * math.pi / 3):.1f}" for k in range(3))
    return h + (f'<circle cx="{C}" cy="{C}" r="88" fill="none" stroke="{edge}" stroke-width="5"/>'
                f'<circle cx="{C}" cy="{C}" r="74" fill="none" stroke="{edge}" stroke-width="2" stroke-opacity="0.7"/>'
                f'<path d="M {tri(-math.pi / 2)} Z M {tri(math.pi / 2)} Z" fill="none" stroke="{edge}" stroke-width="4" '
                f'stroke-linejoin="round"/>'
                + "".join(f'<circle cx="{C + 81 * math.cos(k * math.pi / 4):.1f}" cy="{C + 81 * math.sin(k * math.pi / 4):.1f}" '
                          f'r="5" fill="{color}"/>' for k in range(8))), d


def clouds(color, edge, seed=0, n=6):
    rng = random.Random(seed)
    h, d = halo(color, 80)
    body = h
    for _ in range(n):
        x, y, r = rng.uniform(50, 150), rng.uniform(60, 150), rng.uniform(24, 44)
        body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="{color}" fill-opacity="0.8" stroke="{edge}" stroke-width="3" stroke-opacity="0.6"/>'
    return body, d


def shards(color, edge, seed=0, n=9):
    rng = random.Random(seed)
    h, d = halo(color, 90)
    body = h
    for k in range(n):
        a = k * 2 * math.pi / n + rng.uniform(-0.2, 0.2)
        r1, r2 = rng.uniform(20, 40), rng.uniform(70, 92)
        w = rng.uniform(0.12, 0.25)
        pts = [(C + r1 * math.cos(a - w), C + r1 * math.sin(a - w)), (C + r2 * math.cos(a), C + r2 * math.sin(a)),
               (C + r1 * math.cos(a + w), C + r1 * math.sin(a + w))]
        body += ('<path d="M ' + " L ".join(f"{x:.1f} {y:.1f}" for x, y in pts) + f' Z" fill="{color}" fill-opacity="0.75" '
                 f'stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>')
    return body, d


def slash(color, edge, n=3):
    h, d = halo(color, 80)
    body = h
    for k in range(n):
        o = (k - (n - 1) / 2) * 34
        body += (f'<path d="M {30 + o} {170} Q {90 + o} {110} {170 + o} {30} Q {104 + o} {118} {30 + o} {170} Z" '
                 f'fill="#ffffff" stroke="{edge}" stroke-width="3"/>')
    return body, d


def fangs(color, edge):
    h, d = halo(color, 80)
    top = "M 30 40 Q 100 70 170 40 L 150 100 L 134 62 L 118 110 L 100 66 L 82 110 L 66 62 L 50 100 Z"
    return h + (f'<path d="{top}" fill="#ffffff" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
                f'<path d="{top}" fill="#ffffff" stroke="{edge}" stroke-width="4" stroke-linejoin="round" '
                f'transform="rotate(180 100 100)"/>'), d


def waves(color, edge, n=3):
    h, d = halo(color, 90)
    body = h
    for k in range(n):
        r = 40 + k * 22
        body += (f'<path d="M {C - r} {C} A {r} {r} 0 0 1 {C + r} {C}" fill="none" stroke="{edge}" stroke-width="6" '
                 f'stroke-opacity="{0.95 - k * 0.2:.2f}" stroke-linecap="round"/>'
                 f'<path d="M {C - r} {C + 10} A {r} {r} 0 0 0 {C + r} {C + 10}" fill="none" stroke="{color}" stroke-width="4" '
                 f'stroke-opacity="{0.8 - k * 0.2:.2f}" stroke-linecap="round"/>')
    return body, d


def lattice(color, edge):
    h, d = halo(color, 90)
    body = h
    pts = [(C + 60 * i, C + 60 * j) for i in (-1, 0, 1) for j in (-1, 0, 1)]
    for (x, y) in pts:
        for (u, v) in pts:
            if abs(x - u) + abs(y - v) == 60 and (x, y) < (u, v):
                body += f'<path d="M {x} {y} L {u} {v}" stroke="{edge}" stroke-width="4"/>'
    for x, y in pts:
        body += f'<circle cx="{x}" cy="{y}" r="13" fill="{color}" stroke="{edge}" stroke-width="3"/>'
    return body, d


def gear(color, edge):
    h, d = halo(color, 90)
    return h + (f'<path d="{star_path(10, 78, 62, 0)}" fill="{color}" stroke="{edge}" stroke-width="5" stroke-linejoin="round"/>'
                f'<circle cx="{C}" cy="{C}" r="28" fill="#ffffff" fill-opacity="0.8" stroke="{edge}" stroke-width="4"/>'), d


def trefoil(color, edge):
    h, d = halo(color, 90)
    body = h + f'<circle cx="{C}" cy="{C}" r="86" fill="{color}" stroke="{edge}" stroke-width="5"/>'
    for k in range(3):
        a = -math.pi / 2 + k * 2 * math.pi / 3
        a1, a2 = a - 0.5, a + 0.5
        body += (f'<path d="M {C + 22 * math.cos(a1):.1f} {C + 22 * math.sin(a1):.1f} L {C + 76 * math.cos(a1):.1f} '
                 f'{C + 76 * math.sin(a1):.1f} A 76 76 0 0 1 {C + 76 * math.cos(a2):.1f} {C + 76 * math.sin(a2):.1f} '
                 f'L {C + 22 * math.cos(a2):.1f} {C + 22 * math.sin(a2):.1f} Z" fill="#10162b"/>')
    return body + f'<circle cx="{C}" cy="{C}" r="14" fill="#10162b"/>', d


def reticle(color, edge):
    h, d = halo(color, 90)
    return h + (f'<circle cx="{C}" cy="{C}" r="70" fill="none" stroke="{edge}" stroke-width="6"/>'
                f'<circle cx="{C}" cy="{C}" r="30" fill="none" stroke="{edge}" stroke-width="4"/>'
                f'<path d="M 100 10 L 100 60 M 100 140 L 100 190 M 10 100 L 60 100 M 140 100 L 190 100" stroke="{edge}" '
                f'stroke-width="6" stroke-linecap="round"/>'), d


def converge(color, edge):
    h, d = halo(color, 90)
    p = "M 100 92 L 70 62 L 84 62 L 84 14 L 116 14 L 116 62 L 130 62 Z"
    return h + "".join(f'<path d="{p}" fill="{color}" stroke="{edge}" stroke-width="4" stroke-linejoin="round" '
                       f'transform="rotate({a} 100 100)"/>' for a in (0, 90, 180, 270)), d


def orbit(color, edge, twin=False):
    h, d = halo(color, 90)
    body = h + f'<circle cx="{C}" cy="{C}" r="26" fill="{color}" stroke="{edge}" stroke-width="4"/>'
    for a in ((30, 150) if twin else (30,)):
        body += f'<ellipse cx="{C}" cy="{C}" rx="84" ry="30" fill="none" stroke="{edge}" stroke-width="5" transform="rotate({a} 100 100)"/>'
    body += f'<circle cx="{C + 73:.0f}" cy="{C + 42:.0f}" r="10" fill="#ffffff" stroke="{edge}" stroke-width="3"/>'
    return body, d


def leaves(color, edge):
    h, d = halo(color, 90)
    leaf = "M 100 100 C 120 60 160 50 176 40 C 170 80 150 110 100 100 Z"
    return h + "".join(f'<path d="{leaf}" fill="{color}" stroke="{edge}" stroke-width="4" transform="rotate({a} 100 100)"/>'
                       for a in (0, 120, 240)) + f'<circle cx="{C}" cy="{C}" r="14" fill="#ffffff"/>', d


def fist(color, edge):
    b, d = burst(color, edge, 12, 5)
    return b + (f'<rect x="62" y="70" width="76" height="64" rx="20" fill="#ffffff" stroke="{edge}" stroke-width="5"/>'
                f'<path d="M 82 72 L 82 100 M 100 72 L 100 100 M 118 72 L 118 100" stroke="{edge}" stroke-width="4"/>'), d


def dome(color, edge):
    h, d = halo(color, 96)
    return h + (f'<path d="M 16 170 A 84 120 0 0 1 184 170 Z" fill="{color}" fill-opacity="0.45" stroke="{edge}" stroke-width="5"/>'
                f'<path d="M 50 90 Q 70 56 104 46" stroke="#ffffff" stroke-width="8" fill="none" stroke-opacity="0.7" stroke-linecap="round"/>'), d


def hexes(color, edge):
    h, d = halo(color, 96)
    body = h
    for cx, cy in [(100, 100), (60, 77), (140, 77), (60, 123), (140, 123), (100, 54), (100, 146)]:
        pts = " L ".join(f"{cx + 22 * math.cos(k * math.pi / 3):.1f} {cy + 22 * math.sin(k * math.pi / 3):.1f}" for k in range(6))
        body += f'<path d="M {pts} Z" fill="{color}" fill-opacity="0.5" stroke="{edge}" stroke-width="3"/>'
    return body, d


def rays(color, edge, n=12):
    h, d = halo(color, 96)
    body = h
    for k in range(n):
        a = k * 2 * math.pi / n
        body += (f'<path d="M {C + 30 * math.cos(a):.1f} {C + 30 * math.sin(a):.1f} L {C + 92 * math.cos(a):.1f} '
                 f'{C + 92 * math.sin(a):.1f}" stroke="{edge}" stroke-width="{6 if k % 2 else 10}" stroke-linecap="round"/>')
    return body + f'<circle cx="{C}" cy="{C}" r="26" fill="#ffffff"/>', d


def rain(color, edge, seed=0):
    rng = random.Random(seed)
    body, d = clouds(color, edge, seed, 4)
    for _ in range(10):
        x, y = rng.uniform(30, 170), rng.uniform(120, 180)
        body += f'<path d="M {x:.0f} {y - 26:.0f} L {x - 8:.0f} {y:.0f}" stroke="{edge}" stroke-width="5" stroke-linecap="round"/>'
    return body, d


def spring(color, edge):
    h, d = halo(color, 90)
    p = "M 100 20 " + " ".join(f"Q {60 if k % 2 else 140} {30 + k * 18} 100 {38 + k * 18}" for k in range(8))
    return h + f'<path d="{p}" fill="none" stroke="{edge}" stroke-width="8" stroke-linecap="round"/>', d


def flask_net(color, edge):
    h, d = ring(color, edge, 3)
    return h + ('<path d="M 84 56 L 116 56 M 88 56 L 88 88 L 62 140 Q 60 150 70 150 L 130 150 Q 140 150 138 140 L 112 88 L 112 56" '
                f'fill="{color}" fill-opacity="0.6" stroke="{edge}" stroke-width="6" stroke-linejoin="round"/>'), d


def pillar(color, edge):
    h, d = halo(color, 96)
    return h + (f'<rect x="70" y="0" width="60" height="200" fill="{color}" fill-opacity="0.55"/>'
                f'<rect x="88" y="0" width="24" height="200" fill="#ffffff" fill-opacity="0.8"/>'
                f'<path d="{star_path(4, 30, 8, 0, 100, 150)}" fill="#ffffff" stroke="{edge}" stroke-width="2"/>'), d


RED, ORANGE, YELLOW = ("#ff6a3a", "#a0201a"), ("#ffa03a", "#a84a10"), ("#ffe066", "#a07a10")
BLUE, CYAN, GREEN = ("#4aa8ff", "#1a4aa0"), ("#7ae8ff", "#1a7aa0"), ("#7aee8a", "#1a7a3a")
PURPLE, PINK, WHITE = ("#c08aff", "#5a2aa0"), ("#ff8ad8", "#a02a7a"), ("#ffffff", "#8a98b8")
GREY, BROWN = ("#b8c0d0", "#4a5060"), ("#c89a6a", "#5a3a1a")

# number: (motif, note, autoDelete seconds, rotation z)
EFFECTS = {
    0: (lambda: sparkles(*WHITE, 3, 0), "spare sparkle", 0.2, 0),
    1: (lambda: shield(*BLUE), "guard", 0.4, 0),
    2: (lambda: sparkles(*WHITE, 3, 2), "spare sparkle", 0.2, 0),
    3: (lambda: magic_circle(*PURPLE), "magic wind-up", 0.5, 0),
    4: (lambda: sparkles(*GREEN, 5, 4, True), "heal", 0.4, 0),
    5: (lambda: sparkles(*WHITE, 3, 5), "spare sparkle", 0.2, 0),
    6: (lambda: sparkles(*BLUE, 7, 6), "SP restore", 0.4, 0),
    7: (lambda: pillar(*YELLOW), "revival", 0.5, 0),
    8: (lambda: flask_net(*CYAN), "capture attempt", 0.6, 0),
    9: (lambda: sparkles(*WHITE, 3, 9), "spare sparkle", 0.2, 0),
    10: (lambda: flame("#ff8a3a", "#ffe066", "#a0301a"), "ignition, flare, fire counter", 0.3, 0),
    11: (lambda: flame("#ff5a2a", "#ffb03a", "#8a1a10", 3), "combustion, fire storm", 0.3, 0),
    12: (lambda: burst("#ff7a2a", "#8a1a10", 14, 12), "detonation, inferno", 0.3, 0),
    13: (lambda: drops(*BLUE, 5, 13), "aqua shot, splash", 0.3, 0),
    14: (lambda: drops(*CYAN, 8, 14), "aqua jet, water storm", 0.3, 0),
    15: (lambda: drops(*BLUE, 9, 15, True), "aqua cannon, tidal wave", 0.3, 0),
    16: (lambda: bolt(*YELLOW), "discharge, spark", 0.25, 0),
    17: (lambda: bolt("#fff07a", "#8a6a10", 3), "electric shock, thunderstorm", 0.25, 0),
    18: (lambda: bolt("#d8f0ff", "#3a5aa0", 3), "lightning strike, plasma", 0.25, 0),
    20: (lambda: shards("#bff4ff", "#2a7aa0", 20, 11), "rapid cooling", 0.4, 0),
    21: (lambda: shield("#c8c8d8", "#5a5a70", "cross"), "reaction inhibition", 0.4, 45),
    22: (lambda: rays("#fff4a0", "#ffd166"), "photoexcitation", 0.3, 0),
    23: (lambda: trefoil("#ffe066", "#6a5a10"), "radiation", 0.4, 0),
    24: (lambda: reticle(*CYAN), "instrumental analysis, item 54", 0.5, 0),
    25: (lambda: ring(*WHITE, 3), "state skills (tinted by the battle)", 0.4, 0),
    26: (lambda: arrow("#ff8a6a", "#a02a1a", True), "UP", 0.5, 0),
    27: (lambda: arrow("#6a9aff", "#1a3aa0", False), "DOWN", 0.5, 0),
    28: (lambda: orbit("#a0ffd0", "#1a7a5a"), "neutralisation", 0.4, 0),
    29: (lambda: drops("#ffd0f0", "#8a3a7a", 7, 29), "deactivation, proton and hydroxide attacks", 0.3, 0),
    30: (lambda: converge(*GREY), "pressure", 0.4, 0),
    31: (lambda: burst("#ff7a3a", "#8a2a10", 9, 31), "heat tackle", 0.25, -20),
    32: (lambda: burst("#5ab0ff", "#1a4a8a", 9, 32), "aqua tackle", 0.25, -20),
    33: (lambda: burst("#fff07a", "#8a7a10", 9, 33), "bolt tackle", 0.25, -20),
    34: (lambda: gear(*ORANGE), "catalysis", 0.5, 0),
    35: (lambda: lattice(*CYAN), "crystal lattice", 0.5, 0),
    36: (lambda: waves(*PURPLE), "resonance", 0.5, 0),
    37: (lambda: dome(*CYAN), "coating", 0.5, 0),
    38: (lambda: ring("#ff9a5a", "#a03a10", 3), "exothermic reaction", 0.5, 0),
    39: (lambda: clouds("#e8f4ff", "#8aa0c0", 39), "vaporisation", 0.5, 0),
    40: (lambda: clouds("#a0e070", "#4a7a2a", 40, 4), "viscosity up", 0.5, 0),
    41: (lambda: clouds("#9aa0b0", "#4a5060", 41, 8), "smoke screen", 0.6, 0),
    42: (lambda: clouds("#b0906a", "#5a4020", 42, 8), "smog", 0.6, 0),
    43: (lambda: rain("#a0c0a0", "#3a8a3a", 43), "acid rain", 0.5, 0),
    44: (lambda: burst("#ffd0a0", "#ff6a1a", 16, 44), "thermite", 0.3, 0),
    45: (lambda: drops("#dff4ff", "#2a6ab0", 10, 45, True), "high-pressure jet", 0.3, 0),
    46: (lambda: bolt("#b0e8ff", "#1a5aa0"), "electrolysis", 0.3, 0),
    47: (lambda: dome(*WHITE), "extinguishing, drying, insulation (tinted)", 0.5, 0),
    48: (lambda: hexes(*WHITE), "fireproof coat, absorbent polymer, earth (tinted)", 0.5, 0),
    49: (lambda: rays(*WHITE), "luminescence, fluorescence (tinted)", 0.4, 0),
    50: (lambda: clouds(*WHITE, 50), "odours and flames (tinted)", 0.4, 0),
    51: (lambda: orbit("#ff9a8a", "#a02a2a"), "oxidation, reduction", 0.4, 0),
    52: (lambda: orbit("#ff6a6a", "#8a1a1a", True), "peroxidation", 0.4, 0),
    53: (lambda: leaves(*GREEN), "repair, self-repair, fertiliser", 0.5, 0),
    54: (lambda: burst("#e0b080", "#6a4020", 16, 54), "dust explosion", 0.3, 0),
    55: (lambda: flame("#6ab0ff", "#e0f4ff", "#1a3a8a"), "Bunsen burner", 0.3, 0),
    56: (lambda: flame("#ff9a1a", "#fff07a", "#8a3a00", 3), "blast furnace", 0.3, 0),
    57: (lambda: fist("#ff7a3a", "#8a2a10"), "burning fist", 0.25, 0),
    58: (lambda: bolt("#ff9a3a", "#8a2a10", 3), "thunder flame", 0.25, 0),
    59: (lambda: fist("#9ab0ff", "#2a3a8a"), "electromagnetic punch", 0.25, 0),
    60: (lambda: burst("#c07a4a", "#5a2a10", 8, 60), "rusting blow", 0.3, 15),
    61: (lambda: burst("#fff4d0", "#ff7a2a", 18, 61), "mega impact", 0.35, 0),
    62: (lambda: shield(*GREY), "passive film", 0.5, 0),
    63: (lambda: dome("#dff8ff", "#5ab0d0"), "glass coat", 0.5, 0),
    64: (lambda: spring("#ffd0a0", "#a06a2a"), "shape memory", 0.5, 0),
    65: (lambda: sparkles("#fff07a", "#a08a10", 8, 65), "ATP synthesis", 0.5, 0),
    66: (lambda: drops("#bff4ff", "#3a8ab0", 8, 66), "thawing", 0.4, 0),
    67: (lambda: shield("#ffd166", "#8a6a10", "star"), "invincible block", 0.4, 0),
    68: (lambda: shards("#e8f8ff", "#6a9ab8", 68, 12), "glass breaks", 0.3, 0),
    69: (lambda: slash("#ffe0a0", "#a06a10", 2), "physical counter", 0.25, 20),
}
ATTACKS = {
    0: (lambda: slash(*WHITE), "normal attack: slash", 0.2, -15),
    1: (lambda: burst("#ffffff", "#6a7aa0", 8, 101), "normal attack: punch", 0.2, 0),
    2: (lambda: fangs(*WHITE), "normal attack: bite", 0.2, 0),
    3: (lambda: drops("#9ad8ff", "#2a6ab0", 6, 103), "normal attack: liquid", 0.2, 0),
    4: (lambda: clouds("#d8f0c8", "#6a8a5a", 104, 5), "normal attack: gas", 0.25, 0),
}


def effect_object(name, picture, auto_delete, rotation):
    return {"name": name,
            "components": [{"type": "SpriteRenderer", "sprite": {"path": picture, "pixelsPerUnit": 125},
                            "sortingOrder": 30},
                           {"type": "Effect", "autoDelete": auto_delete, "rotation": [0, 0, rotation]}]}


def number_display():
    """Effect19: an outline of three offset copies plus the object's own text, the face on top."""
    def text(name, pos, color, size):
        return {"name": name, "position": pos,
                "components": [{"type": "RectTransform", "size": [320, 90]},
                               {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": "MiddleCenter"}]}
    own = text("Effect19", [0, 0, 0], "#10162b", 56)
    own["children"] = [text("DamageDown", [0, -6, 0], "#10162b", 56), text("DamageLeft", [-3, -3, 0], "#10162b", 56),
                       text("DamageRight", [3, -3, 0], "#10162b", 56), text("Damage", [0, -3, 0], "#ffffff", 56)]
    return own


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
    folder = os.path.join(root, "content/art/battle/effects")
    os.makedirs(folder, exist_ok=True)
    children = []
    for n in range(70):
        if n == 19:
            children.append(number_display())
            continue
        motif, note, auto_delete, rot = EFFECTS[n]
        body, defs = motif()
        with open(os.path.join(folder, f"effect_{n:02d}.svg"), "w") as f:
            f.write(svg(f"{n}, {note}", body, defs))
        children.append(effect_object(f"Effect{n}", f"art/battle/effects/effect_{n:02d}.svg", auto_delete, rot))
    for k, (motif, note, auto_delete, rot) in ATTACKS.items():
        body, defs = motif()
        with open(os.path.join(folder, f"attack_{k}.svg"), "w") as f:
            f.write(svg(note, body, defs))
        children.append(effect_object(f"Attack{k}", f"art/battle/effects/attack_{k}.svg", auto_delete, rot))
    scene = {"comment": ("Battle effect templates, inactive under the root: EffectN by effect number (19 is the "
                         "number display of the pop-ups), Attack0-4 the normal attacks by kind (slash, punch, bite, "
                         "liquid, gas). Made by tools/battle-art/effects.py."),
             "objects": [{"name": "BattleEffects", "active": False, "children": children}]}
    with open(os.path.join(root, "content/scenes/BattleEffects.json"), "w") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
