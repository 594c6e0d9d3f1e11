#!/usr/bin/env bash
# Village1's shopkeeper: buying two 角砂糖 (20G each) adds to the item table's own
# record and takes 40G; a purchase beyond the money is refused and the window
# stays; the pages turn and come back. Talking again opens the selling shop,
# which lists the sugar at half price; selling one pays 10G. Every change shows
# in the dump after the shop closes. Screenshots land in $SHOP_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
python3 "$HERE/lab/prepare.py" "$SRC/content" "$WORK/content"
SHOTS="${SHOP_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
check() { python3 "$HERE/lab/check.py" "$@"; }
SUGAR=3   # item-table index of 角砂糖

cat > "$WORK/input.txt" <<'IN'
30 key z
90 key z
150 tap Select1        # 買う
200 tap goods2         # 角砂糖
230 tap Up1            # 02
260 tap Buy
300 tap goods3         # はちみつ, 120G: more than the 60G left
330 tap Buy            # refused, the window stays
360 tap NotBuy
390 tap ShopRight
420 tap ShopLeft
450 tap ShopExit
500 key z              # "まいどあり！"
560 key z
620 key z
680 tap Select2        # 売る
730 tap goods0
760 tap Buy
800 tap ShopExit
850 key z              # "またどうぞ！"
IN
"$GAME" --headless --seed 3 --content "$WORK/content" --scene Scenes/ShopStart --save-dir "$WORK/save" \
  --input "$WORK/input.txt" --frames 900 \
  --screenshot "250:$SHOTS/shop_count.png" --screenshot "350:$SHOTS/shop_refused.png" \
  --screenshot "410:$SHOTS/shop_page2.png" --screenshot "750:$SHOTS/shop_sell.png" \
  --dump "190:$WORK/open.json" --dump "250:$WORK/count.json" --dump "290:$WORK/bought.json" \
  --dump "350:$WORK/refused.json" --dump "410:$WORK/page2.json" --dump "440:$WORK/page1.json" \
  --dump "480:$WORK/closed.json" --dump "720:$WORK/selling.json" --dump "750:$WORK/sellcount.json" \
  --dump "790:$WORK/sold.json" --dump "900:$WORK/end.json" >"$WORK/out.txt" 2>&1 ||
  { echo "shop deal: exit status $?"; cat "$WORK/out.txt"; exit 1; }
if grep -q "content:" "$WORK/out.txt"; then cat "$WORK/out.txt"; exit 1; fi

check "$WORK/open.json" 'scenes["Shop"]["active"]' 'SysDB["shopFlag"]' 'text("ShopName/Text") == "よろず屋ルミナ"' \
  'text("goods2") == "角砂糖" and text("goods2/money") == "20G"' 'text("PossessMoney/Possess") == "100G"' \
  'shown("ShopRight")' "held($SUGAR) == 0"
check "$WORK/count.json" 'shown("ItemBuy")' 'text("ItemBuy/Count") == "0 2"' 'text("ItemBuy/sumMoney") == "40G"' \
  'text("ItemBuy/TextName") == "角砂糖  いくつ買いますか？"'
check "$WORK/bought.json" 'not shown("ItemBuy")' "held($SUGAR) == 2" 'myDB["money"] == 60' \
  'text("PossessMoney/Possess") == "60G"'
check "$WORK/refused.json" 'shown("ItemBuy")' 'myDB["money"] == 60' 'held(4) == 0'
check "$WORK/page2.json" 'not shown("ItemBuy")' 'text("goods0") == "中級捕集セット"' 'text("goods5") == ""'
check "$WORK/page1.json" 'text("goods0") == "生理食塩水"'
check "$WORK/closed.json" '"Shop" not in scenes' 'scenes["Village1"]["active"]' 'not SysDB["shopFlag"]' \
  "held($SUGAR) == 2" 'myDB["money"] == 60'
check "$WORK/selling.json" 'scenes["Shop"]["active"]' 'text("Buy/Text") == "売る"' \
  'text("goods0") == "角砂糖" and text("goods0/money") == "10G"' 'text("goods1") == ""' 'not shown("ShopRight")'
check "$WORK/sellcount.json" 'text("ItemBuy/TextName") == "角砂糖  いくつ売りますか？"' 'text("ItemBuy/Money") == "10G"'
check "$WORK/sold.json" "held($SUGAR) == 1" 'myDB["money"] == 70' 'text("goods0") == "角砂糖"'
check "$WORK/end.json" '"Shop" not in scenes' 'scenes["Village1"]["active"]' 'not SysDB["shopFlag"]' \
  'not SysDB["menueFlag"]' "held($SUGAR) == 1" 'myDB["money"] == 70'
echo "shop deal: ok"
