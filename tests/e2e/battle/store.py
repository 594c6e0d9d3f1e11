"""Writes a saved game for the battle runs: four monsters on Field1's path.

  store.py DB [SCENE X Y [ENCOUNT]]   the party of 水, 酸素, 二酸化炭素 and ヘリウム
                            standing on the path at (X, Y) of SCENE, with a short encounter
                            count (or ENCOUNT)
"""
import sqlite3
import sys

PARTY = [  # species, name, level, HP, SP, attack, defence, magic, magic defence, speed, skills
    (1, "水", 12, 134, 60, 78, 70, 62, 70, 60, [0, 1, 13, 3]),
    (3, "酸素", 10, 110, 70, 60, 52, 80, 60, 75, [0, 1, 10, 79]),
    (8, "二酸化炭素", 11, 150, 50, 85, 80, 40, 52, 44, [0, 1, 2]),
    (4, "ヘリウム", 9, 96, 80, 50, 48, 70, 66, 95, [0, 1, 16, 28, 33, 55, 13, 10, 22, 19, 25, 3]),
]


def save(scene, x, y, encount=12):
    s = {
        "PlayerName": ("string", "ミズキ"), "SceneName": ("string", scene),
        "PlayerPositionX": ("float", x), "PlayerPositionY": ("float", y), "PlayerPositionZ": ("float", 0.0),
        "HasuFlag": ("int", 0), "EventFlag10": ("int", 3), "encount": ("int", encount), "encItem": ("int", 0), "Money": ("int", 500),
        "AllyStatesCount": ("int", len(PARTY)),
    }
    for k in range(4):
        s[f"AllyParty{k}"] = ("int", k if k < len(PARTY) else -1)
    for i, (sid, name, lev, hp, sp, at, de, ma, md, spd, skills) in enumerate(PARTY):
        p = f"AllyStates{i}"
        for key, v in [("ID", sid), ("Level", lev), ("HP", hp), ("NowHP", hp), ("SP", sp), ("NowSP", sp),
                       ("Attack", at), ("Defence", de), ("Magic", ma), ("MagicDef", md), ("Speed", spd),
                       ("Exp", 20), ("NextExp", 300), ("CharaPt", 0), ("Equip", -1),
                       ("SkillCount", len(skills)), ("SkillUseCount", len(skills)), ("CharaCount", 3),
                       ("GrowCount", 7)]:
            s[p + key] = ("int", v)
        s[p + "Name"] = ("string", name)
        for j, sk in enumerate(skills):
            s[f"{p}Skill{j}"] = ("int", sk)
            s[f"{p}SkillUse{j}"] = ("int", 0)
        for j in range(3):
            s[f"{p}Character{j}"] = ("int", 0)
        for j in range(7):
            s[f"{p}Grow{j}"] = ("int", 3)
    return s


def main():
    path = sys.argv[1]
    scene, x, y = (sys.argv[2], float(sys.argv[3]), float(sys.argv[4])) if len(sys.argv) > 4 else ("Field1", -7.0, 44.0)
    encount = int(sys.argv[5]) if len(sys.argv) > 5 else 12
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
               "kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)")
    db.executemany("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)",
                   [(k, kind, v) for k, (kind, v) in save(scene, x, y, encount).items()])
    db.commit()


main()
