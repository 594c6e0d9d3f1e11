"""content/scenes/MonsterGene.json: materials, results, the box view, the
catalyst and skill lists, the confirmation and the reaction circle."""
from parts import *
from box_scene import states_window, box_window


def rows(prefix, count, y0, step, w):
    out = []
    for k in range(count):
        out.append(obj(f"{prefix}{k}", (0, y0 - step * k), [rect(w, step - 8), image(color=[1, 1, 1, 0.06])], [
            label("Text", (-60, 0), w - 160, step - 8, "", 28, "MiddleLeft"),
            label("SP", (w // 2 - 70, 0), 120, step - 8, "", 28, "MiddleRight", ACCENT)]))
    return out


def main():
    party = window("PartyWindow", (0, 160), 780, 190, [
        label("Title", (-262, 72), 180, 40, "素材", 28, "MiddleLeft", ACCENT)]
        + sum((cell(f"PartyMonster{k + 1}", (-300 + 125 * k, -14), 104) for k in range(4)), [])
        + [button("ItemButton", (250, -14), 220, 104, "-------", 24)])
    result = window("ResultWindow", (0, 0), 780, 130, [
        label("Title", (-262, 46), 180, 40, "結果", 28, "MiddleLeft", ACCENT)]
        + sum((cell(f"ResultMonster{k + 1}", (-120 + 130 * k, -10), 100) for k in range(4)), []))
    box = box_window((0, -392), "ボックス", rows=4)
    item_win = window("ItemWindow", (0, 40), 700, 900, [label("Title", (0, 405), 600, 50, "触媒をえらぶ", 32, color=ACCENT)]
                      + rows("Item", 10, 330, 62, 620)
                      + [button("Item10", (0, -330), 300, 76, "触媒なし"),
                         obj("Cursor", (-1000, 0), [rect(48, 48), image("art/ui/cursor.svg")]),
                         obj("detail", (0, -400), [rect(640, 60)], [label("textDetail", (0, 0), 640, 60, "", 24, "MiddleLeft")])],
                      active=False)
    skill_win = window("SkillWindow", (0, 40), 700, 900, [label("Title", (-80, 405), 400, 50, "受け継ぐ技", 32, color=ACCENT),
                                                          label("Count", (240, 405), 120, 50, "0/8", 32)]
                       + rows("Skill", 10, 330, 62, 620)
                       + [button("Skill10", (0, -330), 260, 76, "決定"),
                          arrow("Skill11", (-250, -330), "left"), arrow("Skill12", (250, -330), "right"),
                          obj("Cursor", (-1000, 0), [rect(48, 48), image("art/ui/cursor.svg")]),
                          obj("detail", (0, -400), [rect(640, 60)], [label("textDetail", (0, 0), 640, 60, "", 24, "MiddleLeft")])],
                       active=False)
    check = window("CheckWindow", (0, -420), 700, 220, [
        label("Text", (0, 50), 640, 60, "この組み合わせで合成しますか？", 32),
        button("button1", (-150, -45), 240, 80, "合成する"), button("button2", (150, -45), 240, 80, "やめる")], active=False)
    gene = obj("GeneWindow", (0, 300), [rect(720, 720), image("art/lab/reaction_circle.svg")],
               [obj(f"Monster{k + 1}", (0, 58), [rect(128, 128), image()]) for k in range(4)]
               + [obj("item", (0, 58), [rect(128, 128), image()])], active=False)
    objects = [
        obj("MonsterGene", comps=[{"type": "AudioSource", "playOnAwake": False},
                                  {"type": "MonsterGene", "monDB": "MonsterStates", "allDB": "AllyDatas",
                                   "itemDB": "ItemDatas", "charDB": "CharaDatas", "geneDB": "GeneDatas",
                                   "flagDB": "FlagDatas", "skillDB": "SkillDatas",
                                   "emptyBox": "art/lab/empty_cell.svg", "effect": "Burst", "SE": "lab_se",
                                   "itemSprite": [None, "art/lab/catalyst_01.svg", None] +
                                   [f"art/lab/catalyst_{c:02d}.svg" for c in range(3, 12)]}]),
        canvas("Canvas", 30, [
            obj("Backdrop", comps=[rect(828, 1475), image("art/lab/lab_back.svg")]),
            label("Heading", (0, 672), 600, 60, "合成研究所", 40, color=ACCENT),
            states_window((0, 435), exvalue=False, skills=True),
            party, result, box,
            button("BackButton", (0, -690), 300, 76, "閉じる"),
            check, gene, item_win, skill_win,
            window("FalseWindow", (0, 100), 640, 200, [label("Text", (0, 0), 580, 160,
                   "素材はどれもレベル5以上でないと\n合成できないぞ。", 32)], active=False),
            window("MessageWindow", (0, -420), 700, 200, [label("Text", (0, 0), 640, 160, "", 38, color=ACCENT)],
                   active=False),
            window("MessageWinG", (0, -430), 780, 250, [
                obj("NamePlate", (-250, 120), [rect(260, 60), image("art/ui/window.svg", border=24)]),
                label("Name", (-250, 120), 240, 50, "", 30, color=NAME_COLOUR),
                label("Text", (0, -20), 720, 190, "", 30, "UpperLeft", None, 1.2)], active=False),
            obj("Burst", (0, 0), [rect(256, 256), image("art/lab/burst.svg")], active=False),
        ]),
    ]
    save("MonsterGene.json", "The synthesis lab: materials, catalyst and results over the box view, the lists, "
         "the confirmation and the reaction circle.", objects)


if __name__ == "__main__":
    main()
