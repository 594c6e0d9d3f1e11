#!/usr/bin/env bash
# A headless walk in Village1: the field starts with its camera following the
# player, a villager wanders, the player talks to a villager (two pages), and
# a trigger area speaks again as soon as its talk ends while the player stays
# in it. Screenshots of the talk and the area land in $FIELD_WALK_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/field_walk"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

python3 "$HERE/prepare.py" "$SRC/content" "$WORK/content"
python3 "$SRC/tests/e2e/greeted.py" "$WORK/content"

cat > "$WORK/input.txt" <<'IN'
# up to the villager standing two tiles above the start, and talk (two pages)
40 key up 8
60 key z
+40 key z
+40 key z
# wait for the wanderer's walk, then into the area to the right
330 key right 40
420 key z
IN

SHOTS="${FIELD_WALK_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --content "$WORK/content" --scene Scenes/FieldWalk --seed 3 --save-dir "$WORK/save" \
  --input "$WORK/input.txt" --frames 445 \
  --screenshot "70:$SHOTS/field_walk_talk.png" --screenshot "400:$SHOTS/field_walk_area.png" \
  --dump "30:$WORK/d30.json" --dump "70:$WORK/d70.json" --dump "110:$WORK/d110.json" \
  --dump "150:$WORK/d150.json" --dump "320:$WORK/d320.json" --dump "400:$WORK/d400.json" \
  --dump "421:$WORK/d421.json" --dump "440:$WORK/d440.json"

look() { python3 "$HERE/look.py" "$WORK/d$1.json" Villager1 Talker Player "Main Camera" M_message M_text M_name; }
check() {
  local frame="$1" what="$2" expr="$3"
  if ! look "$frame" | python3 -c "import json,sys; s=json.load(sys.stdin); sys.exit(0 if ($expr) else 1)"; then
    echo "frame $frame: $what"; look "$frame"; exit 1
  fi
}

# Shown: the message frame's local (0, 45) is canvas y 782.5; hidden: far below.
shown='s["M_message"]["pos"][1] > 700'
hidden='s["M_message"]["pos"][1] < 0'

check 30 "the field starts with the player at the start and the window hidden" \
  "s['Player']['pos'][:2] == [-10.5, 3.5] and $hidden and not s['eventFlag']"
check 30 "the camera sits 5 below the player" \
  "abs(s['Main Camera']['pos'][1] - (s['Player']['pos'][1] - 5)) < 1e-4 and s['Main Camera']['pos'][0] == s['Player']['pos'][0]"
check 70 "Z next to the villager opens its first page" \
  "$shown and s['M_text']['text'] == 'こんにちは！\n今日もいい天気だね。' and s['eventFlag']"
check 110 "the second page" "$shown and s['M_text']['text'].startswith('北の森には')"
check 150 "the talk is over" "$hidden and not s['eventFlag']"
wander_start=$(look 30 | python3 -c "import json,sys; print(json.load(sys.stdin)['Villager1']['pos'])")
check 320 "the wanderer has walked a stretch (16 steps of 0.05)" \
  "abs(((s['Villager1']['pos'][0] - $wander_start[0])**2 + (s['Villager1']['pos'][1] - $wander_start[1])**2)**0.5 - 0.8) < 0.05"
check 320 "the villager spoken to stood still" "s['Talker']['pos'][:2] == [-10.5, 5.5]"
check 400 "walking right into the area makes it speak" \
  "$shown and s['M_text']['text'] == 'ここから先は村の東通り。' and s['eventFlag']"
check 421 "Z ends that talk" "$hidden and not s['eventFlag']"
check 440 "and it speaks again while the player stays inside" "$shown and s['eventFlag']"
echo "field walk: ok"
