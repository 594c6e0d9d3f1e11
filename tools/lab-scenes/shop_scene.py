"""content/scenes/Shop.json: six rows a page, the count window and the deal."""
from parts import *


def row(k, y):
    plate = obj(f"goods{k}Plate", (0, y), [rect(700, 92), image("art/shop/row.svg", color=[0.86, 0.9, 1, 1])])
    goods = obj(f"goods{k}", (0, y + 4), [rect(620, 80), text("", 34, "MiddleLeft", INK)],
                [label("money", (200, 0), 200, 80, "", 32, "MiddleRight", "#6a4a00")])
    return [plate, goods]


def digit_button(name, pos, up):
    return obj(name, pos, [rect(72, 72), image("art/lab/page_right.svg", color=TINT)], scale=None) | {
        "rotation": 90 if up else -90}


def count_window():
    kids = [
        obj("Dim", comps=[rect(828, 1475), image(color=[0, 0, 0.05, 0.6])]),
        obj("PanelBack", (0, 30), [rect(680, 580), image(color="#141b33")]),
        obj("Panel", (0, 30), [rect(700, 600), image("art/ui/window.svg", border=24)]),
        label("TextName", (0, 265), 640, 60, "", 32, color="#ffffff"),
        label("PriceCaption", (-150, 195), 160, 44, "単価", 28, "MiddleLeft", ACCENT),
        label("Money", (90, 195), 240, 44, "", 32, "MiddleRight"),
        divider("Divider", (0, 160), 600),
        digit_button("Up10", (-42, 105), True), digit_button("Up1", (42, 105), True),
        label("Count", (0, 35), 240, 90, "0 1", 72, color=ACCENT),
        digit_button("Down10", (-42, -35), False), digit_button("Down1", (42, -35), False),
        label("SumCaption", (-150, -105), 160, 44, "合計", 28, "MiddleLeft", ACCENT),
        label("sumMoney", (90, -105), 240, 44, "", 34, "MiddleRight"),
        button("Buy", (-140, -185), 220, 80, "買う"),
        button("NotBuy", (140, -185), 220, 80, "やめる"),
    ]
    # The confirm text is coloured by the game (white or red) over a tinted face.
    kids[14]["children"][0]["components"][1]["color"] = "#ffffff"
    return obj("ItemBuy", (0, 30), [rect(828, 1475)], kids)


def main():
    rows = []
    for k in range(6):
        rows += row(k, 285 - 100 * k)
    objects = [
        obj("ShopController", comps=[{"type": "Shop", "ShopDB": "Shop_Stock", "ItemDB": "ItemDatas"}]),
        canvas("Canvas", 30, [
            obj("Backdrop", comps=[rect(828, 1475), image("art/shop/shop_back.svg")]),
            obj("Awning", (0, 690), [rect(828, 96), image("art/shop/awning.svg")]),
            window("ShopName", (-130, 560), 520, 84, [label("Text", (0, 0), 480, 70, "", 38, color=ACCENT)]),
            window("PossessMoney", (268, 560), 250, 84, [
                obj("Coin", (-92, 0), [rect(48, 48), image("art/shop/coin.svg")]),
                label("Possess", (22, 0), 170, 60, "0G", 34, "MiddleRight")]),
            window("ListWindow", (0, 55), 780, 720, rows + [
                arrow("ShopLeft", (-130, -312), "left"),
                label("PageText", (0, -312), 160, 50, "", 30),
                arrow("ShopRight", (130, -312), "right"),
            ]),
            window("ItemDetail", (0, -428), 780, 190, [
                label("Text", (0, 22), 720, 110, "", 26, "UpperLeft", None, 1.15),
                label("PossessCaption", (150, -58), 160, 44, "所持数", 26, "MiddleRight", ACCENT),
                label("Possess", (300, -58), 100, 44, "", 34, "MiddleRight"),
            ]),
            button("ShopExit", (0, -640), 300, 84, "店を出る"),
            obj("ShopCursor", (-1000, 0), [], [obj("Arrow", (-372, 0), [rect(48, 48), image("art/ui/cursor.svg")])]),
            count_window(),
        ]),
    ]
    save("Shop.json", "The shop: six stock rows a page, the item's detail, the count window and the player's money.",
         objects)


if __name__ == "__main__":
    main()
