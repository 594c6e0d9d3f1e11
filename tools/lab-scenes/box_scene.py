"""content/scenes/MonsterBank.json: the party over the box."""
from parts import *


def states_window(pos, exvalue=True, skills=False):
    """The states panel the box and the lab share: icon, name, level, HP, SP,
    five stats, experience (box) or skills (lab), and the traits."""
    kids = [
        obj("iconFrame", (-286, 96), [rect(156, 156), image("art/lab/cell.svg")]),
        obj("icon", (-286, 96), [rect(136, 136), image("art/lab/empty_cell.svg", preserve=True)]),
        label("Name", (40, 150), 480, 56, "----------", 40, "MiddleLeft", NAME_COLOUR),
    ]
    for i, (key, cap) in enumerate((("level", "Lv"), ("HP", "HP"), ("SP", "SP"))):
        x = -140 + i * 170
        kids.append(obj(key, (x + 80, 88), [rect(150, 48), image(color=[1, 1, 1, 0.06])], [
            label("Caption", (-46, 0), 58, 44, cap, 26, "MiddleLeft", ACCENT),
            label("Text", (22, 0), 92, 44, "---", 30, "MiddleRight")]))
    kids.append(divider("Divider", (0, 40), 720))
    kids.append(label("StatesCaption", (-290, -70), 150, 200, "攻撃\n防御\n魔法\n魔防\n素早さ", 26, "UpperLeft",
                      ACCENT, 1.2))
    kids.append(label("StatesValue", (-170, -70), 90, 200, "---\n---\n---\n---\n---", 26, "UpperRight", None, 1.2))
    if exvalue:
        kids.append(label("ExCaption", (-20, -40), 180, 140, "経験値\n次のLvまで\n特性Pt", 26, "UpperLeft", ACCENT, 1.2))
        kids.append(label("ExValue", (100, -40), 110, 140, "---\n---\n---", 26, "UpperRight", None, 1.2))
        kids.append(label("Equip", (40, -150), 300, 40, "", 24, "MiddleLeft"))
    if skills:
        kids.append(label("SkillCaption", (40, 18), 300, 34, "覚えている技", 24, "MiddleLeft", ACCENT))
        kids.append(label("skillList1", (-20, -80), 150, 190, "", 22, "UpperLeft", None, 1.15))
        kids.append(label("skillList2", (130, -80), 150, 190, "", 22, "UpperLeft", None, 1.15))
    kids.append(label("CharCaption", (290, 18), 160, 34, "特性", 24, "MiddleLeft", ACCENT))
    kids.append(label("charText", (270, -80), 200, 190, "", 22, "UpperLeft", None, 1.15))
    kids.append(label("charLevel", (350, -80), 40, 190, "", 22, "UpperRight", ACCENT, 1.15))
    return window("StatesWindow", pos, 780, 400, kids)


def party_window(pos, title, extra=()):
    kids = [label("Title", (-262, 76), 180, 40, title, 28, "MiddleLeft", ACCENT)]
    for k in range(4):
        kids += cell(f"PartyMonster{k + 1}", (-270 + 180 * k, -14), 130)
    return window("PartyWindow", pos, 780, 204, kids + list(extra))


def box_window(pos, title, rows=4):
    kids = [label("Title", (-262, 0), 180, 40, title, 28, "MiddleLeft", ACCENT),
            arrow("UpButton", (-60, 0), "left"), label("Page", (60, 0), 120, 40, "1 / 1", 28),
            arrow("DownButton", (180, 0), "right")]
    top = rows * 128 // 2 + 40
    for r, c in ((r, c) for r in range(rows) for c in range(5)):
        kids += cell(f"MonsterButton{r * 5 + c + 1}", (-280 + 140 * c, top - 112 - 128 * r), 108)
    for k in kids[:4]:
        k["position"][1] = top - 36
    return window("BoxWindow", pos, 780, rows * 128 + 110, kids)


def main():
    objects = [
        obj("MonsterBank", comps=[{"type": "AudioSource", "playOnAwake": False},
                                  {"type": "MonsterBank", "monDB": "MonsterStates", "allDB": "AllyDatas",
                                   "itemDB": "ItemDatas", "charDB": "CharaDatas",
                                   "emptyBox": "art/lab/empty_cell.svg", "SE": "box_se"}]),
        canvas("Canvas", 30, [
            obj("Backdrop", comps=[rect(828, 1475), image("art/lab/box_back.svg")]),
            label("Heading", (0, 672), 600, 60, "モンスターボックス", 40, color=ACCENT),
            states_window((0, 435)),
            party_window((0, 122), "パーティ"),
            box_window((0, -318), "ボックス"),
            button("BackButton", (0, -688), 300, 80, "閉じる"),
        ]),
    ]
    save("MonsterBank.json", "The monster box: the party slots, 20 box cells a page and the states of the monster held.",
         objects)


if __name__ == "__main__":
    main()
