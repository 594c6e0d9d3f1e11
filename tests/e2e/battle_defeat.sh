#!/usr/bin/env bash
# A defeat on Field1: a lone 二酸化炭素 with 1 HP falls to a wild battle, "全滅した。"
# shows, and the game returns to the title with nothing paid and nothing saved.
# Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" "$HERE/defeat_party.json"
{
  echo "30 tap titleButton2"
  echo "60 tap Save1"
  echo "260 key down 60"
  echo "600 tap Button1"
  for f in $(seq 800 100 1500); do echo "$f key z"; done
} > "$WORK/input.txt"
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 1700 \
  $(for f in $(seq 700 10 1500); do printf -- '--dump %s:%s/d%s.json ' "$f" "$WORK" "$f"; done) \
  --dump "590:$WORK/before.json" --dump "1700:$WORK/after.json" --screenshot "1700:$SHOTS/battle_defeat_title.png"

check() { python3 "$HERE/check.py" "$@"; }
check "$WORK/before.json" 'scenes["Battle"]["active"]' 'allies[0]["NowHP"] == 1' 'myDB["money"] == 500'
lost=""
for f in $(seq 700 10 1500); do
  if check "$WORK/d$f.json" 'shown("MessageWin")' 'text("MessageWin/Text") == "全滅した。"' > /dev/null; then
    lost="$f"; break; fi
done
[ -n "$lost" ] || { echo "battle defeat: the defeat message never showed"; exit 1; }
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames "$lost" \
  --screenshot "$lost:$SHOTS/battle_defeat.png" > /dev/null
check "$WORK/after.json" 'list(scenes) == ["Title"]' 'SysDB["BattleResult"] == 0' 'not SysDB["battleFlag"]' \
  'myDB["money"] == 500' 'items.get("0") == 2'
echo "battle defeat: ok (message at frame $lost)"
