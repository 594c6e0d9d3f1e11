"""content/scenes/MonsterBank.json: the party over the box."""
from parts import *


def states_window(pos, exvalue=True, skills=False):
    """The states panel the box and the lab share: icon, name, level, HP, SP,
    five stats, experience (box) or skills (lab), and the traits. 370 tall:
    the picture and the numbers above a divider, three columns below it."""
    kids = [
        obj("iconFrame", (-292, 96), [rect(148, 148), image("art/lab/cell.svg")]),
        obj("icon", (-292, 96), [rect(128, 128), image("art/lab/empty_cell.svg", preserve=True)]),
        label("Name", (70, 144), 460, 52, "----------", 40, "MiddleLeft", NAME_COLOUR),
    ]
    for i, (key, cap) in enumerate((("level", "Lv"), ("HP", "HP"), ("SP", "SP"))):
        x = -60 + i * 170
        kids.append(obj(key, (x, 84), [rect(150, 48), image(color=[1, 1, 1, 0.06])], [
            label("Caption", (-46, 0), 58, 44, cap, 26, "MiddleLeft", ACCENT),
            label("Text", (22, 0), 92, 44, "---", 30, "MiddleRight")]))
    kids.append(divider("Divider", (0, 8), 720))
    kids.append(label("StatesCaption", (-290, -84), 150, 160, "攻撃\n防御\n魔法\n魔防\n素早さ", 26, "UpperLeft",
                      ACCENT, 1.2))
    kids.append(label("StatesValue", (-170, -84), 90, 160, "---\n---\n---\n---\n---", 26, "UpperRight", None, 1.2))
    if exvalue:
        kids.append(label("ExCaption", (-10, -64), 180, 120, "経験値\n次のLvまで\n特性Pt", 26, "UpperLeft", ACCENT, 1.2))
        kids.append(label("ExValue", (130, -64), 110, 120, "---\n---\n---", 26, "UpperRight", None, 1.2))
        kids.append(label("Equip", (40, -150), 300, 30, "", 22, "MiddleLeft"))
    if skills:
        # Six skills a column (twelve past the basic two) fit above the bottom edge.
        kids.append(label("SkillCaption", (0, -18), 200, 30, "覚えている技", 24, "MiddleLeft", ACCENT))
        kids.append(label("skillList1", (-30, -109), 140, 150, "", 20, "UpperLeft", None, 1.1))
        kids.append(label("skillList2", (120, -109), 140, 150, "", 20, "UpperLeft", None, 1.1))
    kids.append(label("CharCaption", (290, -18), 150, 30, "特性", 24, "MiddleLeft", ACCENT))
    kids.append(label("charText", (285, -102), 150, 130, "", 20, "UpperLeft", None, 1.27))
    kids.append(label("charLevel", (362, -102), 24, 130, "", 20, "UpperRight", ACCENT, 1.27))
    return window("StatesWindow", pos, 780, 370, kids)


def party_window(pos, title, extra=()):
    kids = [label("Title", (-262, 66), 180, 36, title, 28, "MiddleLeft", ACCENT)]
    for k in range(4):
        kids += cell(f"PartyMonster{k + 1}", (-270 + 180 * k, -20), 108)
    return window("PartyWindow", pos, 780, 180, kids + list(extra))


def box_window(pos, title, rows=4, size=96, step=110):
    """Five cells a row under a header with the page arrows; as tall as its rows need."""
    height = rows * step + 108
    top = height // 2
    header = top - 40
    kids = [label("Title", (-262, header), 180, 40, title, 28, "MiddleLeft", ACCENT),
            arrow("UpButton", (-60, header), "left", 64), label("Page", (60, header), 120, 40, "1 / 1", 28),
            arrow("DownButton", (180, header), "right", 64)]
    first = header - 104
    for r, c in ((r, c) for r in range(rows) for c in range(5)):
        kids += cell(f"MonsterButton{r * 5 + c + 1}", (-280 + 140 * c, first - step * r), size)
    return window("BoxWindow", pos, 780, height, kids)


def main():
    objects = [
        obj("MonsterBank", comps=[{"type": "AudioSource", "playOnAwake": False},
                                  {"type": "MonsterBank", "monDB": "MonsterStates", "allDB": "AllyDatas",
                                   "itemDB": "ItemDatas", "charDB": "CharaDatas",
                                   "emptyBox": "art/lab/empty_cell.svg", "SE": "box_se"}]),
        canvas("Canvas", 30, [
            obj("Backdrop", comps=[rect(828, 1475), image("art/lab/box_back.svg")]),
            label("Heading", (0, 700), 600, 56, "モンスターボックス", 40, color=ACCENT),
            states_window((0, 477)),
            party_window((0, 182), "パーティ"),
            box_window((0, -240), "ボックス", size=104, step=120),
            button("BackButton", (0, -640), 300, 72, "閉じる"),
        ]),
    ]
    save("MonsterBank.json", "The monster box: the party slots, 20 box cells a page and the states of the monster held.",
         objects)


if __name__ == "__main__":
    main()
