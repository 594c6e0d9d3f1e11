"""Plans one step of the road for the story run: hop.py CONTENT FROM TO OUT_DIR

Reads FROM's map, finds its exit "To<TO>" and writes into OUT_DIR:
  spec.json   a save (for battle/party_store.py) with the player three cells
              inside that exit, the debug party and the story flags that the
              road has set by then (guardians beaten, tutorial done)
  hop.json    {"key": the direction to walk, "land": [x, y] where TO's script sets the player}
DEBUG SHORTCUT: the save stands in for walking the map and fighting its
encounters (the encounter count is huge, the party strong); the exits, the
map changes and the landings are the game's own."""
import json
import os
import sys

content, src, dst, out = sys.argv[1:5]
m = json.load(open(os.path.join(content, "maps", src + ".tmj")))
props = {p["name"]: p["value"] for p in m.get("properties", [])}
ox, oy, tw, th = props.get("originX", 0), props.get("originY", 0), m["tilewidth"], m["tileheight"]
objs = [o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"]]
exit_ = next(o for o in objs if o["name"] == "To" + dst)
x0, x1 = ox + exit_["x"] / tw, ox + (exit_["x"] + exit_["width"]) / tw
y1 = oy - exit_["y"] / th
y0 = y1 - exit_["height"] / th
cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
# The exit sits on the map's edge: walk towards the nearest one.
edges = {"left": x0 - ox, "right": ox + m["width"] - x1, "down": y0 - (oy - m["height"]), "up": oy - y1}
key = min(edges, key=edges.get)
start = {"left": (x1 + 3, cy), "right": (x0 - 3, cy), "down": (cx, y1 + 3), "up": (cx, y0 - 3)}[key]
script = next(p["value"] for p in exit_["properties"] if p["name"] == "MessageNPC.script")
f = script.strip().split(":")
assert f[0] == "MapChange" and f[1] == dst, script
land = [float(f[4]), float(f[5])]

# The debug party: strong enough for any fight on the road (no grinding in a test).
def fighter(sid, name):
    return {"id": sid, "name": name, "level": 60, "hp": 900, "sp": 400, "stats": [400, 300, 400, 300, 300],
            "exp": 0, "next": 9000, "skills": [0, 1], "grow": [7, 6, 4, 4, 4, 4, 4]}

spec = {"scene": src, "x": start[0], "y": start[1], "encount": 100000, "money": 5000,
        "party": [fighter(8, "二酸化炭素"), fighter(1, "水"), fighter(3, "酸素"), fighter(4, "ヘリウム")],
        # 10: the village's welcome given; 30: the tutorial battle fought; 52, 53:
        # the guardians of the volcano and the ruins beaten (their pass is open).
        "events": {"10": 3, "30": -1, "52": -1, "53": -1}}
os.makedirs(out, exist_ok=True)
json.dump(spec, open(os.path.join(out, "spec.json"), "w"), ensure_ascii=False)
json.dump({"key": key, "land": land, "start": start}, open(os.path.join(out, "hop.json"), "w"))
