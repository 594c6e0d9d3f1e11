"""Contact sheets of battle art through the game's own drawing.

  python3 tools/battle-art/contact_sheet.py BINARY OUT.png pictures art/battle/back_00.svg ...
  python3 tools/battle-art/contact_sheet.py BINARY OUT.png effects   (every template of BattleEffects)

Writes a throw-away scene into content/scenes/, runs the headless runner on it for a
few frames, takes the screenshot and removes the scene again.
"""
import json
import math
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = "ContactSheetTemp"


def grid(count, width=828, height=1475, margin=10):
    cols = max(1, math.ceil(math.sqrt(count * width / height)))
    rows = math.ceil(count / cols)
    cw, ch = (width - margin) / cols, (height - margin) / rows
    for i in range(count):
        c, r = i % cols, i // cols
        yield (i, -width / 2 + margin / 2 + cw * (c + 0.5), height / 2 - margin / 2 - ch * (r + 0.5), cw - margin, ch - margin)


def label(text, y, x=0):
    return {"name": "label", "position": [x, y, 0],
            "components": [{"type": "RectTransform", "size": [200, 30]},
                           {"type": "Text", "text": text, "fontSize": 20, "alignment": "MiddleCenter"}]}


def picture_sheet(paths):
    cells = []
    for i, x, y, w, h in grid(len(paths)):
        cells.append({"name": f"cell{i}", "position": [x, y, 0],
                      "components": [{"type": "RectTransform", "size": [w, h - 26]},
                                     {"type": "Image", "sprite": paths[i], "preserveAspect": True}],
                      "children": [label(os.path.basename(paths[i]), -(h - 26) / 2 - 12)]})
    return {"objects": [{"name": "Main Camera", "position": [0, 0, -10],
                         "components": [{"type": "Camera", "orthographicSize": 7.375, "backgroundColor": "#404858"}]},
                        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "size": [828, 1475]}],
                         "children": cells}]}


def effects_sheet():
    with open(os.path.join(ROOT, "content/scenes/BattleEffects.json")) as f:
        doc = json.load(f)
    root = doc["objects"][0]
    root["active"] = True
    kids = root["children"]
    canvas_kids, labels = [], []
    for i, x, y, w, h in grid(len(kids)):
        k = kids[i]
        k["active"] = True
        # World effects: 100 canvas units per world unit under the camera below.
        k["position"] = [x / 100, y / 100 + 0.1, 0]
        k["scale"] = [0.62, 0.62, 1]
        if k["name"] == "Effect19":
            k["position"] = [x, y + 10, 0]
            k["scale"] = [1, 1, 1]
            for t in [k] + k.get("children", []):
                for c in t["components"]:
                    if c["type"] == "Text":
                        c["text"] = "1234"
                        if t["name"] == "Damage":
                            c["color"] = "#ff6a6a"
            canvas_kids.append(k)
        labels.append(dict(label(k["name"], y - h / 2 + 12, x), name=f"label{i}"))
    root["children"] = [k for k in kids if k["name"] != "Effect19"]
    return {"objects": [{"name": "Main Camera", "position": [0, 0, -10],
                         "components": [{"type": "Camera", "orthographicSize": 7.375, "backgroundColor": "#303848"}]},
                        root,
                        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "size": [828, 1475]}],
                         "children": labels + canvas_kids}]}


def main():
    binary, out, mode = sys.argv[1], sys.argv[2], sys.argv[3]
    sheet = picture_sheet(sys.argv[4:]) if mode == "pictures" else effects_sheet()
    frame = sys.argv[4] if mode == "effects" and len(sys.argv) > 4 else "3"
    path = os.path.join(ROOT, "content/scenes", SCENE + ".json")
    with open(path, "w") as f:
        json.dump(sheet, f, ensure_ascii=False)
    try:
        r = subprocess.run([binary, "--headless", "--scene", "Scenes/" + SCENE, "--frames", str(int(frame) + 1),
                            "--screenshot", f"{frame}:{out}"], capture_output=True, text=True)
        sys.stderr.write(r.stderr)
        sys.exit(r.returncode)
    finally:
        os.remove(path)


if __name__ == "__main__":
    main()
