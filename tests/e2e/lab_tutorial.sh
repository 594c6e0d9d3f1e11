#!/usr/bin/env bash
# The synthesis tutorial from the lab's doctor in Village1: the doctor's choice
# opens the lab, his prompts lead through water and carbon dioxide into the
# material slots, the result is confirmed, and the new 炭酸 joins the party.
# Played twice: once watching the whole swirl, once cutting it short with a tap.
# The tutorial's flag is set, the lab closes and the map is active again.
# Screenshots land in $LAB_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
python3 "$HERE/lab/prepare.py" "$SRC/content" "$WORK/content"
SHOTS="${LAB_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
check() { python3 "$HERE/lab/check.py" "$@"; }

# Talk to the doctor, choose 合成する, and follow his six prompts; then confirm.
steps() {
  cat <<'IN'
30 key z
90 key z
150 tap Select1
210 key z
300 key z              # "これが合成画面だ。..."
330 tap BackButton     # refused while the tutorial runs
370 key z
400 key z
430 tap MonsterButton5 # the doctor's water
470 key z
500 tap PartyMonster1
540 key z
570 tap MonsterButton6 # his carbon dioxide
610 key z
640 tap PartyMonster2
680 key z
710 tap ResultMonster1
750 tap button1
IN
}

run() {  # run NAME INPUT FRAMES SHOT-FRAMES... ; dumps every 10 frames from 600 on
  local name="$1" input="$2" frames="$3"
  shift 3
  local shots=()
  for f in "$@"; do shots+=(--screenshot "$f:$SHOTS/lab_${name}_$f.png"); done
  local dumps=()
  for f in $(seq 700 10 "$frames"); do dumps+=(--dump "$f:$WORK/$name$f.json"); done
  "$GAME" --headless --seed 3 --content "$WORK/content" --scene Scenes/LabStart --save-dir "$WORK/save-$name" \
    --input "$input" --frames "$frames" "${shots[@]}" --dump "290:$WORK/${name}_open.json" \
    --dump "360:$WORK/${name}_refused.json" --dump "740:$WORK/${name}_check.json" "${dumps[@]}" \
    >"$WORK/$name.out" 2>&1 || { echo "lab tutorial ($name): exit status $?"; cat "$WORK/$name.out"; exit 1; }
  if grep -q "content:" "$WORK/$name.out"; then cat "$WORK/$name.out"; exit 1; fi
}

# The first dump at or after frame FROM in which every check holds.
first() {
  local name="$1" from="$2" to="$3"
  shift 3
  for f in $(seq "$from" 10 "$to"); do
    if check "$WORK/$name$f.json" "$@" > /dev/null; then echo "$f"; return; fi
  done
  echo "lab tutorial ($name): never: $*" >&2
  return 1
}

{ steps; cat <<'IN'
1300 key z             # "炭酸\nを生成した！"
1400 key z             # "これが合成の流れだ。..."
1440 tap BackButton
IN
} > "$WORK/watch.txt"
{ steps; cat <<'IN'
830 tap 414 1100       # a tap in the swirl cuts it short
1000 key z
1100 key z
1140 tap BackButton
IN
} > "$WORK/skip.txt"

run watch "$WORK/watch.txt" 1500 320 640 800 880 960 1080 1200 1280 1380 1500
run skip "$WORK/skip.txt" 1200 820 840 980 1200

for name in watch skip; do
  check "$WORK/${name}_open.json" 'scenes["MonsterGene"]["active"]' 'shown("MessageWinG")' \
    'text("MessageWinG/Name") == "ジ=トリ博士"' 'owned == {0: 8, 1: 1, 4: 1, 5: 8}' \
    'SysDB["menueFlag"] and SysDB["eventFlag"]'
  check "$WORK/${name}_refused.json" 'scenes["MonsterGene"]["loaded"]' \
    'text("MessageWinG/Text") == "画面下の右の枠から\n一番下にある「水」を選んでみろ。"'
  check "$WORK/${name}_check.json" 'shown("CheckWindow")' 'not shown("GeneWindow")' \
    'text("CheckWindow/Text") == "「炭酸水」\nこの組み合わせで合成しますか？"' \
    'owned == {0: 8, 1: 1, 4: 1, 5: 8}'
done

# Watching: the swirl runs its course before the announcement.
swirl=$(first watch 760 1000 'shown("GeneWindow")')
told=$(first watch 760 1500 'shown("MessageWindow")')
check "$WORK/watch$told.json" 'text("MessageWindow/Text") == "炭酸\nを生成した！"'
[ $((told - swirl)) -ge 450 ] || { echo "lab tutorial: the announcement came $((told - swirl)) frames after the swirl began"; exit 1; }
# Skipping: the announcement comes soon after the tap.
skipped=$(first skip 840 1200 'shown("MessageWindow")')
[ "$skipped" -le 1000 ] || { echo "lab tutorial: the skip did not cut the swirl short ($skipped)"; exit 1; }

for name in watch skip; do
  last=$(ls "$WORK"/$name[0-9]*.json | sed 's/.*[a-z]\([0-9]*\)\.json/\1/' | sort -n | tail -1)
  check "$WORK/$name$last.json" '"MonsterGene" not in scenes' 'scenes["Village1"]["active"]' \
    'owned == {0: 8, 1: 1, 2: 9}' \
    'ally(2)["Name"] == "炭酸" and ally(2)["Level"] == 1 and ally(2)["NextExp"] == 16' \
    'myDB["party"] == [0, 1, 2, -1]' 'flags["Event"][7] == 1' \
    'not SysDB["menueFlag"] and not SysDB["eventFlag"]'
done
echo "lab tutorial: ok (swirl from frame $swirl, announced at $told; with the skip at $skipped)"
