#!/usr/bin/env bash
# A scripted battle of kind 3 on Field1: the script's BattleStart opens the
# battle, escape is refused with the doctor's line and the command phase goes
# on, turns are played until the enemy falls, and after the victory window the
# field comes back with the script's battle result. Screenshots land in
# $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="${KEEP_DIR:-$(mktemp -d)}"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/store.py" "$WORK/save/luminata.db" Field1 -7.0 44.0 100000
python3 "$HERE/script_map.py" "$SRC/content" "$WORK/content" "BattleStart:Scenes/Battle:-1:0:1:2:3"

{
  echo "30 tap titleButton2"
  echo "60 tap Save1"
  echo "260 key down 30"
  echo "640 tap Button4"
  echo "720 tap Canvas"
  # decide every turn until the single enemy (which guards and casts too) falls, then close the victory window
  for f in $(seq 800 700 3600); do echo "$f tap Button1"; echo "$((f + 350)) key z"; done
} > "$WORK/input.txt"

SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 9 --content "$WORK/content" --save-dir "$WORK/save" --input "$WORK/input.txt" \
  --frames 4800 --screenshot "700:$SHOTS/battle_refused.png" \
  --dump "630:$WORK/command.json" --dump "700:$WORK/refused.json" --dump "790:$WORK/after.json" \
  $(for f in $(seq 3600 10 4800); do printf -- '--dump %s:%s/end%s.json ' "$f" "$WORK" "$f"; done)

check() { python3 "$HERE/check.py" "$@"; }
check "$WORK/command.json" 'scenes["Battle"]["active"]' 'SysDB["Battle"] == 3 and SysDB["Enemy"] == 2' \
  'at("Enemy2") is not None and at("Enemy1") is None' 'at("Ally4") is not None'
check "$WORK/refused.json" 'shown("MessageWin")' 'text("MessageWin/Name") == "テトラ博士"' \
  'text("MessageWin/Text") == "なんとかこいつを倒してくれ！"'
check "$WORK/after.json" 'not shown("MessageWin")' 'scenes["Battle"]["active"]' 'text("Button1/Name") == "決定"'
# The field comes back after the victory (until the player, still standing in the
# area, sets it off again).
back=""
for f in $(seq 3600 10 4800); do
  if check "$WORK/end$f.json" '"Battle" not in scenes' 'scenes["Field1"]["active"]' 'shown("Player")' \
       > /dev/null; then back="$f"; break; fi
done
[ -n "$back" ] || { echo "battle script: the field never came back after the victory"; exit 1; }
echo "battle script: ok"
