"""Writes a saved game standing 1.6 east of Forest1's pond keeper, the story past
the forest's gate, with one strong fighter: pond_save.py DB MAP.tmj ENCOUNT"""
import json
import os
import subprocess
import sys
import tempfile

db_path, map_path, encount = sys.argv[1], sys.argv[2], int(sys.argv[3])
m = json.load(open(map_path))
p = {q["name"]: q["value"] for q in m.get("properties", [])}
o = next(o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"] if o["name"] == "PondKeeper")
# tile objects are anchored bottom-left in the editor
kx = p["originX"] + (o["x"] + o["width"] / 2) / m["tilewidth"]
ky = p["originY"] - (o["y"] - o["height"] / 2) / m["tileheight"]
fighter = {"id": 8, "name": "二酸化炭素", "level": 60, "hp": 900, "sp": 400, "stats": [400, 300, 400, 300, 300],
           "exp": 0, "next": 9000, "skills": [0, 1], "grow": [7, 6, 4, 4, 4, 4, 4]}
spec = {"scene": "Forest1", "x": kx + 1.6, "y": ky, "encount": encount, "money": 1000, "party": [fighter],
        "events": {"30": -1, "52": -1, "53": -1}}
with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
    json.dump(spec, f, ensure_ascii=False)
try:
    here = os.path.dirname(os.path.abspath(__file__))
    subprocess.run([sys.executable, os.path.join(here, "..", "battle", "party_store.py"), db_path, f.name], check=True)
finally:
    os.unlink(f.name)
