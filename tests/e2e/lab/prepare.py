#!/usr/bin/env python3
"""A content folder for the box, lab and shop runs: the shipped content with
start scenes that drop the player into Village1 by the lab or the shop, and an owned-monster list
with a party and a box (with gaps) instead of the new game's empty one.

prepare.py SRC_CONTENT OUT_CONTENT [box|lab]: without either only the party is owned, the starter and a
water in slots 0 and 1 (the slots a game without a save starts with). "lab": the synthesis tutorial
is done, a level-8 炭酸 with eleven skills past the basic two sits at index 4, and the player holds
two 高温の素 and one MnO2 catalyst."""
import json
import os
import shutil
import sys

src, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
kind = sys.argv[3] if len(sys.argv) > 3 else ""
os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
for d in ("art", "audio", "maps"):
    os.symlink(os.path.join(src, d), os.path.join(out, d))
shutil.copytree(os.path.join(src, "data"), os.path.join(out, "data"))
# The navigator's welcome to the village has been given (Event[10] = 3).
flags = json.load(open(os.path.join(out, "data", "FlagDatas.json")))
flags["Event"][10] = 3
json.dump(flags, open(os.path.join(out, "data", "FlagDatas.json"), "w"), ensure_ascii=False)
for f in os.listdir(os.path.join(src, "scenes")):
    shutil.copy(os.path.join(src, "scenes", f), os.path.join(out, "scenes", f))
# Village1 with the player in the lab's doorway, or just below the shopkeeper.
for scene, at in (("LabStart", [-3, 8.4, 0]), ("ShopStart", [2.5, 6.4, 0])):
    with open(os.path.join(out, "scenes", scene + ".json"), "w") as f:
        json.dump({"objects": [{"name": "FieldStart", "components": [
            {"type": "MapEnterStart", "map": "Scenes/Village1", "position": at}]}]}, f)

species = json.load(open(os.path.join(src, "data", "MonsterStates.json")))["MonsterDataList"]


def monster(sid, level):
    s = species[sid]
    g = [s.get(k, 0) for k in ("HPGrow", "SPGrow", "AttackGrow", "DefenceGrow", "MagicGrow", "MagicDefGrow", "SpeedGrow")]
    return {"Name": s["Name"], "ID": sid, "Level": level, "HP": 50 + level * g[0], "NowHP": 50 + level * g[0],
            "SP": 40 + level * g[1], "NowSP": 40 + level * g[1], "Attack": 30 + level * g[2],
            "Defence": 30 + level * g[3], "Magic": 30 + level * g[4], "MagicDef": 30 + level * g[5],
            "Speed": 30 + level * g[6], "Exp": 0, "NextExp": 40, "Equip": -1, "CharaPt": level,
            "Skill": [0, 1], "SkillUse": [0, 1], "Character": [1] * len(s.get("Character", [])), "Grow": [0] * 8}


empty = {"Name": "", "ID": -1}
owned = [monster(8, 3), monster(1, 2)] + [dict(empty) for _ in range(2)]
if kind == "box":
    # Box monsters at 4, 7 and 9 with gaps between them.
    box = [monster(5, 4), dict(empty), dict(empty), monster(3, 6), dict(empty), monster(12, 2)]
    owned += box
if kind == "lab":
    acid = monster(9, 8)
    acid["Skill"] = [0, 1] + list(range(2, 11)) + [13, 14]
    acid["SkillUse"] = [1] * len(acid["Skill"])
    owned += [acid]
    data = os.path.join(out, "data")
    flags = json.load(open(os.path.join(data, "FlagDatas.json")))
    flags["Event"][7] = 1
    json.dump(flags, open(os.path.join(data, "FlagDatas.json"), "w"), ensure_ascii=False)
    items = json.load(open(os.path.join(data, "ItemDatas.json")))
    items["ItemDataList"][29]["Possess"] = 2
    items["ItemDataList"][38]["Possess"] = 1
    json.dump(items, open(os.path.join(data, "ItemDatas.json"), "w"), ensure_ascii=False)
owned += [dict(empty) for _ in range(400 - len(owned))]
with open(os.path.join(out, "data", "AllyDatas.json"), "w") as f:
    json.dump({"AllyDataList": owned}, f, ensure_ascii=False)
