"""Building blocks for the box, lab and shop scene files (canvas units,
origin at the centre of the 828 x 1475 canvas, y up)."""
import json
import os

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes")
TINT = [0.5, 0.56, 1, 1]
NAME_COLOUR = "#a0a0ff"
ACCENT = "#ffd166"
INK = "#10162b"
DIM = [0.66, 0.85, 1, 0.35]


def obj(name, pos=(0, 0, 0), comps=(), children=(), active=True, scale=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["position"] = list(pos) if len(pos) == 3 else [pos[0], pos[1], 0]
    if scale is not None:
        o["scale"] = list(scale)
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def rect(w, h):
    return {"type": "RectTransform", "size": [w, h]}


def image(sprite=None, color=None, border=None, preserve=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color is not None:
        c["color"] = color
    if border:
        c["border"] = [border] * 4
    if preserve:
        c["preserveAspect"] = True
    return c


def text(s, size=32, align="MiddleCenter", color=None, spacing=None):
    c = {"type": "Text", "text": s, "fontSize": size, "alignment": align}
    if color:
        c["color"] = color
    if spacing:
        c["lineSpacing"] = spacing
    return c


def label(name, pos, w, h, s, size=32, align="MiddleCenter", color=None, spacing=None):
    return obj(name, pos, [rect(w, h), text(s, size, align, color, spacing)])


def window(name, pos, w, h, children=(), active=True):
    return obj(name, pos, [rect(w, h), image("art/ui/window.svg", border=24)], children, active)


def divider(name, pos, w):
    return obj(name, pos, [rect(w, 2), image(color=DIM)])


def button(name, pos, w, h, caption, size=34, children=()):
    kids = [label("Text", (0, 4), w, h, caption, size, color=INK)] + list(children)
    return obj(name, pos, [rect(w, h), image("art/ui/button_normal.svg", color=TINT, border=24)], kids)


def arrow(name, pos, direction, size=80):
    return obj(name, pos, [rect(size, size), image(f"art/lab/page_{direction}.svg", color=TINT)])


def canvas(name, order, children):
    return obj(name, (0, 0, 0), [{"type": "Canvas", "sortingOrder": order}, rect(828, 1475)], children)


def cell(name, pos, size=120):
    """A monster cell: the frame behind, the button itself is the icon image."""
    return [obj(name + "Frame", pos, [rect(size + 16, size + 16), image("art/lab/cell.svg")]),
            obj(name, pos, [rect(size, size), image("art/lab/empty_cell.svg", preserve=True)])]


def save(file_name, comment, objects):
    with open(os.path.join(SCENES, file_name), "w") as f:
        json.dump({"comment": comment, "objects": objects}, f, ensure_ascii=False, indent=1)
        f.write("\n")
