"""Makes a battle last: every enemy of a content copy and every party monster of a
saved game gets a huge store of HP and SP, so a long run of skills ends in no fall.

  sturdy.py CONTENT_SRC CONTENT_DST DB
"""
import json
import shutil
import sqlite3
import sys

HP, SP = 500000, 100000


def main():
    src, dst, db_path = sys.argv[1:4]
    shutil.copytree(src, dst)
    path = f"{dst}/data/EnemyDatas.json"
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    for e in data["EnemyDataList"]:
        e["HP"] = e.get("HP", 0) + HP
        e["SP"] = e.get("SP", 0) + SP
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False)
    db = sqlite3.connect(db_path)
    count = db.execute("SELECT value FROM prefs WHERE key = 'AllyStatesCount'").fetchone()[0]
    for i in range(int(count)):
        for key, v in (("HP", HP), ("NowHP", HP), ("SP", SP), ("NowSP", SP)):
            db.execute("UPDATE prefs SET value = ? WHERE key = ?", (v, f"AllyStates{i}{key}"))
    db.commit()


main()
