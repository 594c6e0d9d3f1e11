#!/usr/bin/env bash
# Rooms by name: joining a name nobody made says so; OK on an empty name keeps
# the keyboard open; 22 typed letters make a 21-letter name; A waits in the room
# it made, and B, making the same name, is told it is taken.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="${ONLINE_WORK:-$(mktemp -d)}"
source "$SRC/tests/e2e/online/common.sh"
trap 'stop_all; [ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
start_server
make_store "$WORK/a" "$ONLINE_HERE/strong_party.json" "アキラ"
make_store "$WORK/b" "$ONLINE_HERE/strong_party.json" "ミズキ"
LETTERS="A B C D E F G H I J K L M N O P Q R S T U V"
type22() { for l in $LETTERS; do echo "+8 tap Key$l"; done; }
{
  echo "30 tap titleButton3"
  echo "300 tap SearchButton"
  for k in KeyN KeyO KeyP KeyE; do echo "+12 tap $k"; done
  echo "370 tap OKButton"
  echo "440 tap 414 700"
  echo "480 tap MakeButton"
  echo "500 tap OKButton"
  type22
  echo "700 tap OKButton"
} > "$WORK/a.txt"
{
  echo "30 tap titleButton3"
  echo "800 tap MakeButton"
  type22
  echo "990 tap OKButton"
} > "$WORK/b.txt"
play a "$WORK/a" "$WORK/a.txt" 1100 --dump "420:$WORK/a_missing.json" --dump "501:$WORK/a_empty_ok.json" \
  --dump "690:$WORK/a_typed.json" --dump "780:$WORK/a_waiting.json" --dump "1100:$WORK/a_end.json"
play b "$WORK/b" "$WORK/b.txt" 1100 --dump "1060:$WORK/b_taken.json"
wait "$PID_a" || { echo "game A failed"; cat "$WORK/a.log"; exit 1; }
wait "$PID_b" || { echo "game B failed"; cat "$WORK/b.log"; exit 1; }
check() { python3 "$SRC/tests/e2e/battle/check.py" "$@"; }
check "$WORK/a_missing.json" 'shown("MessageWindow")' 'text("MessageWindow/Text") == "存在しない部屋名です"'
check "$WORK/a_empty_ok.json" 'shown("KeyboardWindow")' 'text("KeyboardWindow/Text") == "部屋名: "' \
  'text("OKButton/Text") == "作る"'
check "$WORK/a_typed.json" 'text("KeyboardWindow/Text") == "部屋名: ABCDEFGHIJKLMNOPQRSTU"'
check "$WORK/a_waiting.json" 'shown("ConnectWindow")' \
  'text("ConnectWindow/Text") == "部屋: ABCDEFGHIJKLMNOPQRSTU\n で待機中..."'
check "$WORK/a_end.json" 'shown("ConnectWindow")' 'list(scenes) == ["NetWork"]'
check "$WORK/b_taken.json" 'shown("MessageWindow")' 'text("MessageWindow/Text") == "すでに存在する部屋名です"'
grep -q "現在の部屋:\[friend\]__ABCDEFGHIJKLMNOPQRSTU$" "$WORK/a.log" || { cat "$WORK/a.log"; exit 1; }
echo "online rooms: ok"
