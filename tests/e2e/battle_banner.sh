#!/usr/bin/env bash
# The skill-name banners: during a turn of a random battle on Field1 the party's
# banner names the skills the party uses (水's 通常攻撃, 酸素's 防御) and the
# enemies' banner names theirs.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/store.py" "$WORK/save/luminata.db"

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save1
260 key down 60
600 tap StatesAlly1
650 tap Skill1
700 tap StatesEnemy2
760 tap StatesAlly2
810 tap Skill2
860 tap Button1
IN
DUMPS=()
for f in $(seq 870 6 2100); do DUMPS+=(--dump "$f:$WORK/t$f.json"); done
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 2100 "${DUMPS[@]}"

python3 - "$WORK" "$HERE" <<'PY'
import glob
import json
import sys
work, here = sys.argv[1:3]
sys.path.insert(0, here)
from check import environment
ally, enemy = set(), set()
for p in glob.glob(f"{work}/t*.json"):
    e = environment(json.load(open(p)))
    ally.add(e["text"]("Canvas/skillNameAlly/Text"))
    enemy.add(e["text"]("Canvas/skillNameEnemy/Text"))
ally.discard("")
enemy.discard("")
if not {"通常攻撃", "防御"} <= ally:
    sys.exit(f"battle banner: the party's banner showed {sorted(ally)}")
if not enemy:
    sys.exit("battle banner: the enemies' banner never named a skill")
print(f"battle banner: ok (party {sorted(ally)}, enemies {sorted(enemy)})")
PY
