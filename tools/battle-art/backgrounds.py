"""Battle backgrounds, one per SysDB.Back number: content/art/battle/back_NN.svg.

Every scene shares one layout so figures and panels sit alike everywhere: the far
view above the horizon (y 560), a lit floor where the figures stand (around
y 700-1000) and ground that darkens towards the bottom, under the status panels.
Deterministic: each scene draws its scatter from its own seeded generator.
"""
import math
import random

W, H, HORIZON = 828, 1475, 560


def grad(id_, y0, y1, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{id_}" gradientUnits="userSpaceOnUse" x1="0" y1="{y0}" x2="0" y2="{y1}">'
            f"{s}</linearGradient>")


def ridge(rng, base, amp, step, fill, opacity=1.0, sharp=False):
    pts, x = [], -20
    while x < W + 40:
        pts.append((x, base - rng.uniform(0.3, 1.0) * amp))
        x += rng.uniform(step * 0.6, step * 1.4)
    d = f"M -20 {base} "
    if sharp:
        d += " ".join(f"L {x:.0f} {y:.0f}" for x, y in pts)
    else:
        d += f"L {pts[0][0]:.0f} {pts[0][1]:.0f} "
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            d += f"Q {x0:.0f} {y0:.0f} {(x0 + x1) / 2:.0f} {(y0 + y1) / 2:.0f} "
    d += f" L {W + 40} {base} Z"
    return f'<path d="{d}" fill="{fill}" fill-opacity="{opacity}"/>'


def floor_and_shadow(floor_light, ground):
    """The lit oval where figures stand, and the fall to dark under the panels."""
    return (f'<ellipse cx="414" cy="860" rx="470" ry="210" fill="url(#lit)"/>'
            f'<rect y="1000" width="{W}" height="{H - 1000}" fill="url(#dusk)"/>')


def scene(name, note, sky, ground, lit, far, near, extra_defs=""):
    defs = (grad("sky", 0, HORIZON, sky) + grad("ground", HORIZON, H, ground)
            + ('<radialGradient id="lit" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
               'gradientTransform="translate(414 860) scale(470 210)">'
               f'<stop offset="0" stop-color="{lit}" stop-opacity="0.55"/>'
               f'<stop offset="0.6" stop-color="{lit}" stop-opacity="0.2"/>'
               f'<stop offset="1" stop-color="{lit}" stop-opacity="0"/></radialGradient>')
            + grad("dusk", 1000, H, [(0, "#05081a"), (1, "#05081a")]).replace(
                '<stop offset="0" stop-color="#05081a"/>',
                '<stop offset="0" stop-color="#05081a" stop-opacity="0"/>').replace(
                '<stop offset="1" stop-color="#05081a"/>',
                '<stop offset="1" stop-color="#05081a" stop-opacity="0.7"/>')
            + extra_defs)
    body = (f'<rect width="{W}" height="{HORIZON + 2}" fill="url(#sky)"/>' + far
            + f'<rect y="{HORIZON}" width="{W}" height="{H - HORIZON}" fill="url(#ground)"/>'
            + floor_and_shadow(lit, ground) + near)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f"  <!-- Battle background {name}: {note}. Made by tools/battle-art/backgrounds.py. -->\n"
            f"  <defs>{defs}</defs>\n  {body}\n</svg>\n")


def tufts(rng, n, y0, y1, color, size=14):
    out = []
    for _ in range(n):
        x, y = rng.uniform(0, W), rng.uniform(y0, y1)
        s = size * (0.6 + (y - y0) / (y1 - y0 + 1))
        out.append(f'<path d="M {x:.0f} {y:.0f} q -3 {-s:.0f} -8 {-s * 1.2:.0f} M {x:.0f} {y:.0f} q 1 {-s * 1.3:.0f} 3 {-s * 1.6:.0f} '
                   f'M {x:.0f} {y:.0f} q 4 {-s:.0f} 9 {-s * 1.1:.0f}" stroke="{color}" stroke-width="3" '
                   f'stroke-linecap="round" fill="none" stroke-opacity="{rng.uniform(0.45, 0.8):.2f}"/>')
    return "".join(out)


def stones(rng, n, y0, y1, color, rim):
    out = []
    for _ in range(n):
        x, y = rng.uniform(0, W), rng.uniform(y0, y1)
        r = rng.uniform(8, 26) * (0.5 + (y - HORIZON) / 900)
        out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r * 1.5:.0f}" ry="{r:.0f}" fill="{color}"/>'
                   f'<path d="M {x - r:.0f} {y - r * 0.4:.0f} q {r:.0f} {-r * 0.9:.0f} {r * 2:.0f} 0" stroke="{rim}" '
                   f'stroke-width="3" fill="none" stroke-opacity="0.5"/>')
    return "".join(out)


def stars(rng, n, y1, color="#ffffff"):
    return "".join(f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, y1):.0f}" r="{rng.uniform(0.8, 2.6):.1f}" '
                   f'fill="{color}" fill-opacity="{rng.uniform(0.3, 0.9):.2f}"/>' for _ in range(n))


def clouds(rng, n, y0, y1, color, opacity):
    out = []
    for _ in range(n):
        x, y, w = rng.uniform(-60, W), rng.uniform(y0, y1), rng.uniform(120, 260)
        out.append(f'<path d="M {x:.0f} {y:.0f} q {w * 0.15:.0f} -40 {w * 0.35:.0f} -18 q {w * 0.2:.0f} -36 {w * 0.42:.0f} -6 '
                   f'q {w * 0.2:.0f} -10 {w * 0.23:.0f} 24 Z" fill="{color}" fill-opacity="{opacity}"/>')
    return "".join(out)


def trees(rng, n, base, color, h0, h1):
    out = []
    for _ in range(n):
        x, h = rng.uniform(-20, W + 20), rng.uniform(h0, h1)
        w = h * 0.38
        out.append(f'<path d="M {x:.0f} {base - h:.0f} L {x + w:.0f} {base:.0f} L {x - w:.0f} {base:.0f} Z" fill="{color}"/>')
    return "".join(out)


def pillars(rng, xs, top, bottom, face, shade, broken=False):
    out = []
    for x in xs:
        t = top + (rng.uniform(40, 160) if broken else 0)
        out.append(f'<rect x="{x - 34}" y="{t:.0f}" width="68" height="{bottom - t:.0f}" fill="{face}"/>'
                   f'<rect x="{x + 14}" y="{t:.0f}" width="20" height="{bottom - t:.0f}" fill="{shade}"/>'
                   f'<rect x="{x - 44}" y="{bottom - 24}" width="88" height="24" fill="{shade}"/>')
        if not broken:
            out.append(f'<rect x="{x - 44}" y="{t - 20:.0f}" width="88" height="22" fill="{shade}"/>')
        else:
            out.append(f'<path d="M {x - 34} {t:.0f} l 20 -18 l 16 14 l 14 -22 l 18 26 Z" fill="{face}"/>')
    return "".join(out)


def build():
    out = {}
    r = random.Random
    g = r(0)
    out[0] = scene("0", "meadow under a clear morning sky",
                   [(0, "#4a86d8"), (0.7, "#9cc8f0"), (1, "#dff0ff")],
                   [(0, "#7cc06a"), (0.35, "#4f9a50"), (1, "#24502e")], "#fff6c8",
                   clouds(g, 5, 80, 330, "#ffffff", 0.85) + ridge(g, HORIZON, 120, 140, "#7fa0c8", 0.8)
                   + ridge(g, HORIZON, 60, 90, "#5c9a5a"),
                   tufts(g, 70, 600, 1450, "#a8dc86") + stones(g, 6, 620, 1300, "#6d8a62", "#c8e6b0"))
    g = r(1)
    out[1] = scene("1", "deep forest, light falling between the trunks",
                   [(0, "#1d3b2a"), (1, "#6f9a5e")], [(0, "#3f6a3a"), (1, "#14291a")], "#e8ffb0",
                   trees(g, 16, HORIZON + 10, "#24452d", 220, 380) + trees(g, 14, HORIZON + 20, "#1a3322", 260, 460)
                   + "".join(f'<path d="M {x} 0 L {x + 60} 0 L {x + 190} {HORIZON + 300} L {x + 90} {HORIZON + 300} Z" '
                             f'fill="#f6ffc0" fill-opacity="0.10"/>' for x in (120, 430, 610)),
                   tufts(g, 50, 600, 1450, "#7fb86a") + stones(g, 5, 640, 1250, "#3d5a36", "#8fbf78")
                   + "".join(f'<rect x="{x}" y="400" width="46" height="{HORIZON - 380}" fill="#2a1c12"/>'
                             for x in (30, 752)))
    g = r(2)
    out[2] = scene("2", "cave of wet rock with a glow below",
                   [(0, "#0e0d16"), (1, "#3a3346")], [(0, "#4a4252"), (1, "#16131c")], "#c8b8ff",
                   "".join(f'<path d="M {x:.0f} -5 L {x + w:.0f} -5 L {x + w / 2:.0f} {l:.0f} Z" fill="#2a2534"/>'
                           for x, w, l in [(g.uniform(0, W), g.uniform(40, 90), g.uniform(90, 300)) for _ in range(14)])
                   + ridge(g, HORIZON, 160, 110, "#2c2736", sharp=True),
                   stones(g, 12, 620, 1350, "#35303f", "#8a80a8")
                   + "".join(f'<circle cx="{g.uniform(0, W):.0f}" cy="{g.uniform(580, 1300):.0f}" r="3" fill="#b9a8ff" '
                             f'fill-opacity="0.6"/>' for _ in range(18)))
    g = r(3)
    out[3] = scene("3", "snowfield under a pale winter sky",
                   [(0, "#7b9cc8"), (1, "#e4eef8")], [(0, "#f2f7ff"), (0.5, "#c8d8ee"), (1, "#7d92b4")], "#ffffff",
                   ridge(g, HORIZON, 220, 160, "#b9cbe4", sharp=True) + ridge(g, HORIZON, 90, 100, "#dfe9f6")
                   + trees(g, 8, HORIZON + 4, "#4b6a7c", 90, 150),
                   "".join(f'<circle cx="{g.uniform(0, W):.0f}" cy="{g.uniform(0, H):.0f}" r="{g.uniform(2, 5):.1f}" '
                           f'fill="#ffffff" fill-opacity="0.8"/>' for _ in range(90))
                   + stones(g, 5, 640, 1250, "#a9bad4", "#ffffff"))
    g = r(4)
    out[4] = scene("4", "desert of dunes under a white-hot sun",
                   [(0, "#e8a860"), (0.6, "#f6d49a"), (1, "#fff0cc")], [(0, "#f0c98a"), (1, "#9c6a3c")], "#fff4d8",
                   '<circle cx="620" cy="170" r="70" fill="#fff8e0"/><circle cx="620" cy="170" r="110" fill="#fff8e0" fill-opacity="0.25"/>'
                   + ridge(g, HORIZON, 110, 220, "#d9a86a") + ridge(g, HORIZON, 50, 160, "#e8bb7c"),
                   "".join(f'<path d="M {x:.0f} {y:.0f} q 60 -22 130 0" stroke="#b98450" stroke-width="3" fill="none" '
                           f'stroke-opacity="0.5"/>' for x, y in [(g.uniform(-40, W), g.uniform(620, 1400)) for _ in range(22)])
                   + stones(g, 4, 660, 1200, "#a8784a", "#f6d49a"))
    g = r(5)
    out[5] = scene("5", "ruins of an old temple at dusk",
                   [(0, "#3b2d5a"), (0.6, "#b86a6a"), (1, "#f0b08a")], [(0, "#8a7866"), (1, "#2c241e")], "#ffd8b0",
                   ridge(g, HORIZON, 70, 130, "#5a4a5e")
                   + pillars(g, [90, 250, 580, 740], 250, HORIZON + 10, "#b8a890", "#7c6c5c", broken=True),
                   stones(g, 10, 620, 1300, "#6c5c4e", "#d8c0a0") + tufts(g, 25, 620, 1400, "#9aa870"))
    g = r(6)
    out[6] = scene("6", "inside the tower: tiled floor and tall windows",
                   [(0, "#1e2238"), (1, "#3c4266")], [(0, "#5a5e80"), (1, "#1a1c2e")], "#d0d8ff",
                   "".join(f'<path d="M {x} 380 L {x} 170 Q {x + 45} 100 {x + 90} 170 L {x + 90} 380 Z" fill="#9ab8ff" '
                           f'fill-opacity="0.45"/><path d="M {x + 45} 130 L {x + 45} 380 M {x} 270 L {x + 90} 270" '
                           f'stroke="#1e2238" stroke-width="6"/>' for x in (80, 370, 660))
                   + pillars(g, [30, 280, 548, 798], 60, HORIZON, "#4a4f78", "#33375a"),
                   "".join(f'<path d="M {414 + (i - 6) * 40} {HORIZON} L {414 + (i - 6) * 160} {H}" stroke="#8088b8" '
                           f'stroke-opacity="0.25" stroke-width="2"/>' for i in range(13))
                   + "".join(f'<path d="M 0 {y} L {W} {y}" stroke="#8088b8" stroke-opacity="0.25" stroke-width="2"/>'
                             for y in (600, 660, 740, 840, 960, 1110, 1290)))
    g = r(7)
    out[7] = scene("7", "volcano slope with glowing lava cracks",
                   [(0, "#1a0a10"), (0.7, "#6a1e1a"), (1, "#d0502a")], [(0, "#4a2a26"), (1, "#140a0a")], "#ffb070",
                   '<path d="M 240 560 L 380 200 L 450 200 L 600 560 Z" fill="#2a1414"/>'
                   '<path d="M 380 200 Q 415 150 450 200" fill="#ff7a30" fill-opacity="0.8"/>'
                   + clouds(g, 4, 80, 200, "#3a2020", 0.8) + ridge(g, HORIZON, 80, 120, "#3a1c1a", sharp=True),
                   "".join(f'<path d="M {x:.0f} {y:.0f} l 30 12 l 20 -8 l 34 16" stroke="#ff8a3a" stroke-width="4" '
                           f'fill="none" stroke-opacity="0.75" stroke-linecap="round"/>'
                           for x, y in [(g.uniform(-20, W), g.uniform(620, 1400)) for _ in range(16)])
                   + stones(g, 8, 640, 1300, "#2a1816", "#ff9a5a"))
    g = r(8)
    out[8] = scene("8", "town square with houses and lamps",
                   [(0, "#5f8ad0"), (1, "#d6e6f8")], [(0, "#b0a290"), (1, "#4a4036")], "#fff0d0",
                   "".join(f'<rect x="{x}" y="{HORIZON - h}" width="{w}" height="{h}" fill="{c}"/>'
                           f'<path d="M {x - 12} {HORIZON - h} L {x + w / 2} {HORIZON - h - 70} L {x + w + 12} {HORIZON - h} Z" fill="#a04a3a"/>'
                           f'<rect x="{x + w / 2 - 16}" y="{HORIZON - h + 40}" width="32" height="40" fill="#ffe0a0"/>'
                           for x, w, h, c in [(10, 150, 190, "#e6d8c0"), (200, 170, 230, "#d8c8b0"),
                                              (420, 140, 170, "#efe0c8"), (600, 200, 210, "#dccbb2")]),
                   "".join(f'<path d="M 0 {y} L {W} {y}" stroke="#8a7c6c" stroke-opacity="0.35" stroke-width="2"/>'
                           for y in (610, 680, 770, 880, 1010, 1170, 1360))
                   + "".join(f'<path d="M {x} 620 L {x} 470" stroke="#3a3430" stroke-width="8"/>'
                             f'<circle cx="{x}" cy="462" r="16" fill="#ffe6a0"/>' for x in (60, 768)))
    g = r(9)
    out[9] = scene("9", "laboratory: shelves of flasks, a bench and a blackboard",
                   [(0, "#2c3444"), (1, "#56627a")], [(0, "#7c7266"), (1, "#2a2520")], "#e0f0ff",
                   '<rect x="250" y="150" width="330" height="190" fill="#23372c" stroke="#8a6a48" stroke-width="10"/>'
                   '<path d="M 290 220 l 40 0 m 20 0 l 20 -20 m 0 20 l 20 20 M 420 200 q 40 -30 80 0 M 300 290 l 120 0" '
                   'stroke="#e8f0e0" stroke-width="4" fill="none" stroke-opacity="0.8"/>'
                   + "".join(f'<rect x="{x}" y="{y}" width="170" height="10" fill="#6a4c30"/>' for x in (30, 628) for y in (260, 400))
                   + "".join(f'<path d="M {x} {y} l 0 -24 l -14 -30 l 38 0 l -14 30 l 0 24 Z" fill="{c}" fill-opacity="0.85"/>'
                             for (x, y), c in zip([(60, 260), (110, 260), (160, 260), (660, 260), (720, 400), (70, 400),
                                                   (140, 400), (770, 260)],
                                                  ["#7ad0ff", "#ff8a8a", "#a0ff9a", "#ffd166", "#c89aff", "#7ad0ff",
                                                   "#ffd166", "#ff8a8a"]))
                   + f'<rect y="{HORIZON - 70}" width="{W}" height="70" fill="#4a4540"/>',
                   "".join(f'<path d="M 0 {y} L {W} {y}" stroke="#5a5046" stroke-opacity="0.4" stroke-width="2"/>'
                           for y in (620, 700, 800, 930, 1100, 1300)))
    g = r(10)
    out[10] = scene("10", "frozen cavern of blue crystals",
                    [(0, "#061426"), (1, "#1e4a70")], [(0, "#3c6f98"), (1, "#0a1a2c")], "#a0f0ff",
                    "".join(f'<path d="M {x:.0f} {HORIZON + 5} L {x + w * 0.3:.0f} {HORIZON - h:.0f} L {x + w:.0f} {HORIZON + 5} Z" '
                            f'fill="#7ad8ff" fill-opacity="{o:.2f}"/>'
                            for x, w, h, o in [(g.uniform(-30, W), g.uniform(50, 110), g.uniform(120, 360),
                                                g.uniform(0.25, 0.6)) for _ in range(16)])
                    + "".join(f'<path d="M {x:.0f} -5 L {x + 50:.0f} -5 L {x + 25:.0f} {g.uniform(80, 220):.0f} Z" '
                              f'fill="#4ab0e0" fill-opacity="0.5"/>' for x in [g.uniform(0, W) for _ in range(10)]),
                    "".join(f'<path d="M {x:.0f} {y:.0f} l 10 -34 l 10 34 Z" fill="#bff4ff" fill-opacity="0.7"/>'
                            for x, y in [(g.uniform(0, W), g.uniform(620, 1350)) for _ in range(14)]))
    g = r(11)
    out[11] = scene("11", "seashore at sunset",
                    [(0, "#2a2a6a"), (0.5, "#d06a7a"), (1, "#ffc890")], [(0, "#e8cc9a"), (1, "#8a6a48")], "#ffe8c0",
                    f'<rect y="420" width="{W}" height="{HORIZON - 420}" fill="#3a5a9a"/>'
                    '<circle cx="414" cy="420" r="90" fill="#ffd8a0" fill-opacity="0.9"/>'
                    f'<rect y="420" width="{W}" height="{HORIZON - 420}" fill="#3a5a9a" fill-opacity="0.7"/>'
                    + "".join(f'<path d="M {x:.0f} {y:.0f} l 80 0" stroke="#ffe0b0" stroke-opacity="0.5" stroke-width="3"/>'
                              for x, y in [(g.uniform(0, W), g.uniform(440, 550)) for _ in range(14)]),
                    f'<path d="M 0 {HORIZON + 40} Q 200 {HORIZON + 10} 414 {HORIZON + 40} T {W} {HORIZON + 30}" '
                    'stroke="#ffffff" stroke-opacity="0.7" stroke-width="5" fill="none"/>'
                    + stones(g, 7, 660, 1300, "#9a7a58", "#ffe8c0"))
    g = r(12)
    out[12] = scene("12", "reactor hall where the last battles are fought",
                    [(0, "#0a0618"), (1, "#2c1a4a")], [(0, "#3a2a5a"), (1, "#0c0818")], "#ff9aff",
                    '<circle cx="414" cy="280" r="170" fill="none" stroke="#c86aff" stroke-width="6" stroke-opacity="0.7"/>'
                    '<circle cx="414" cy="280" r="120" fill="none" stroke="#ff8ad8" stroke-width="3" stroke-opacity="0.6"/>'
                    '<circle cx="414" cy="280" r="60" fill="#ffd0ff" fill-opacity="0.5"/>'
                    + "".join(f'<path d="M 414 280 L {414 + 230 * math.cos(a):.0f} {280 + 230 * math.sin(a):.0f}" stroke="#c86aff" '
                              f'stroke-opacity="0.35" stroke-width="3"/>' for a in [k * math.pi / 6 for k in range(12)])
                    + pillars(g, [60, 768], 40, HORIZON, "#2c2048", "#1c1430"),
                    "".join(f'<path d="M {414 + (i - 6) * 40} {HORIZON} L {414 + (i - 6) * 160} {H}" stroke="#c86aff" '
                            f'stroke-opacity="0.22" stroke-width="2"/>' for i in range(13)))
    g = r(13)
    out[13] = scene("13", "online duel arena: a ring of light in the night",
                    [(0, "#02040e"), (1, "#16204a")], [(0, "#1a2550"), (1, "#04060e")], "#7ad8ff",
                    stars(g, 120, HORIZON - 40)
                    + "".join(f'<path d="M {x} {HORIZON} L {x} {HORIZON - h}" stroke="#4a6aff" stroke-width="{w}" '
                              f'stroke-opacity="0.35"/>' for x, h, w in [(70, 380, 10), (190, 300, 6), (638, 300, 6), (758, 380, 10)]),
                    '<ellipse cx="414" cy="860" rx="380" ry="150" fill="none" stroke="#7ad8ff" stroke-width="5" stroke-opacity="0.7"/>'
                    '<ellipse cx="414" cy="860" rx="320" ry="120" fill="none" stroke="#ffd166" stroke-width="2" stroke-opacity="0.5"/>'
                    + "".join(f'<path d="M {414 + (i - 6) * 60} {HORIZON} L {414 + (i - 6) * 200} {H}" stroke="#4a6aff" '
                              f'stroke-opacity="0.18" stroke-width="2"/>' for i in range(13)))
    return out


if __name__ == "__main__":
    import sys
    folder = sys.argv[1] if len(sys.argv) > 1 else "content/art/battle"
    for n, svg in build().items():
        with open(f"{folder}/back_{n:02d}.svg", "w") as f:
            f.write(svg)
