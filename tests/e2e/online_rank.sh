#!/usr/bin/env bash
# Free and ranked random matching never meet: A seeks a free match and B a
# ranked one (rank 5: its monster is at every cap), so both keep waiting; then B
# cancels and is back at the main menu, while A still waits.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="${ONLINE_WORK:-$(mktemp -d)}"
source "$SRC/tests/e2e/online/common.sh"
trap 'stop_all; [ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
start_server
make_store "$WORK/a" "$ONLINE_HERE/strong_party.json" "アキラ"
make_store "$WORK/b" "$ONLINE_HERE/capped_party.json" "ミズキ"
printf '30 tap titleButton3\n300 tap RandomButton\n+40 tap FreeButton\n' > "$WORK/a.txt"
printf '30 tap titleButton3\n360 tap RandomButton\n+40 tap RankButton\n900 tap CancelButton\n' > "$WORK/b.txt"
play a "$WORK/a" "$WORK/a.txt" 1200 --dump "890:$WORK/a890.json" --dump "1200:$WORK/a1200.json"
play b "$WORK/b" "$WORK/b.txt" 1200 --dump "890:$WORK/b890.json" --dump "1200:$WORK/b1200.json"
wait "$PID_a" || { echo "game A failed"; cat "$WORK/a.log"; exit 1; }
wait "$PID_b" || { echo "game B failed"; cat "$WORK/b.log"; exit 1; }
check() { python3 "$SRC/tests/e2e/battle/check.py" "$@"; }
for d in a890 b890 a1200; do
  check "$WORK/$d.json" 'list(scenes) == ["NetWork"]' 'shown("ConnectWindow")' \
    'text("ConnectWindow/Text") == "対戦相手を探しています..."' 'shown("CancelButton")'
done
check "$WORK/b1200.json" 'list(scenes) == ["NetWork"]' 'not shown("ConnectWindow")' 'shown("MainWindow")'
grep -q "現在の部屋:\[Somebody\]_" "$WORK/a.log" && grep -q "現在の部屋:\[Somebody\]_" "$WORK/b.log"
[ "$(grep -o '現在の部屋:.*' "$WORK/a.log")" != "$(grep -o '現在の部屋:.*' "$WORK/b.log")" ] || {
  echo "free and ranked players shared a room"; exit 1; }
echo "online rank: ok"
