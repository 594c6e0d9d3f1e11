#!/usr/bin/env bash
# A new game from the title: the new-game button, a name typed with a voiced and a
# small-kana conversion, the confirmation, the whole opening, then the first map
# with the fresh state and the player at the start, greeted by the navigator, who
# hands over the navigation and lets the village music play.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }

# シ + ゛ = ジ, ヨ + small = ョ, then ー: "ジョー".
cat > "$WORK/input.txt" <<'IN'
30 tap titleButton1
400 tap name12
+10 tap name47
+10 tap name38
+10 tap name49
+10 tap name52
+10 tap name51
+30 tap nameYes
4400 key z
4500 key z
4600 key z
4700 key z
4800 key z
IN
"$GAME" --headless --seed 3 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 4900 \
  --dump "380:$WORK/keyboard.json" --dump "462:$WORK/confirm.json" --dump "1000:$WORK/opening.json" \
  --dump "4300:$WORK/end.json" --dump "4450:$WORK/howto.json" --dump "4650:$WORK/gift.json" --dump "4900:$WORK/greeted.json"

check "$WORK/keyboard.json" 'shown("NameWindow")' 'not shown("AtomList") and obj("AtomList") is None' \
  'obj("playerName")["text"] == "＿ ＿ ＿ ＿ ＿ ＿ ＿ "' 'not shown("OkWindow")'
check "$WORK/confirm.json" 'shown("OkWindow")' 'obj("text")["text"] == "ジョー で良いですか？"' \
  'obj("playerName")["text"] == "ジ ョ ー ＿ ＿ ＿ ＿ "'
check "$WORK/opening.json" 'shown("meteor")' 'not shown("NameWindow")' 'myDB["playerName"] == "ジョー"'

check "$WORK/end.json" \
  '"Village1" in scenes and scenes["Village1"]["active"]' '"MainCamera" in scenes' '"Title" not in scenes' \
  'myDB["playerName"] == "ジョー"' 'myDB["money"] == 0' 'myDB["party"] == [0, -1, -1, -1]' \
  'allies[0]["ID"] == 8 and allies[0]["Level"] == 1 and allies[0]["Name"] == "二酸化炭素"' \
  'all(a["ID"] == -1 for a in allies[1:])' \
  'all(v == 0 for k in ("Event", "Treasure", "Tutorial") for v in flags[k])' \
  'all(i.get("Possess", 0) == 0 for i in (items if isinstance(items, list) else items.values()))' \
  'SysDB["encount"] == 400 and SysDB["encItem"] == 0' \
  'SysDB["eventFlag"] and not SysDB["bgmOff"]' 'obj("M_text")["text"].startswith("ジョー、はじまりの村")' \
  'obj("Player")["pos"] == [-10.5, 3.5, 0.0]'
# How to talk, in the controls the field has: a tap (there is no talk button) or Z.
check "$WORK/howto.json" 'obj("M_text")["text"] == "村の人に近づいて画面をタッチするか\nZキーを押すと話しかけられるよ。"'
# The navigation arrives with its notice; afterwards the field is free and the
# greeting does not come back on the next entry (its flag holds 3).
check "$WORK/gift.json" 'items.get("55") == 1' 'shown("ItemNotice(Clone)")' \
  'obj("ItemNotice(Clone)")["text"] == "ナビゲーション x1"'
check "$WORK/greeted.json" 'not SysDB["eventFlag"]' 'flags["Event"][10] == 3' 'obj("ItemNotice(Clone)") is None'
echo "title new game: ok"
