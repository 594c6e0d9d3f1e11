"""content/scenes/MonsterGene.json: materials, results, the box view, the
catalyst and skill lists, the confirmation and the reaction circle."""
from parts import *
from box_scene import states_window, box_window


BACKING = [0.05, 0.07, 0.16, 0.94]


def rows(prefix, count, y0, step, w, icons=False):
    out = []
    for k in range(count):
        kids = [label("Text", (-40 if icons else -60, 0), w - (200 if icons else 160), step - 8, "", 28, "MiddleLeft"),
                label("SP", (w // 2 - 70, 0), 120, step - 8, "", 28, "MiddleRight", ACCENT)]
        if icons:
            kids.insert(0, obj("Icon", (-w // 2 + 34, 0), [rect(44, 44), image(preserve=True)]))
        out.append(obj(f"{prefix}{k}", (0, y0 - step * k), [rect(w, step - 8), image(color=[1, 1, 1, 0.06])], kids))
    return out


def modal(name, pos, w, h, kids):
    """A window over the lab, backed so the screen under it does not show through."""
    return window(name, pos, w, h, [obj("Backing", (0, 0), [rect(w - 24, h - 24), image(color=BACKING)])] + kids,
                  active=False)


def list_window(name, title, prefix, buttons, icons=False):
    """The catalyst and skill lists: ten rows, the held row's detail under them, buttons at the bottom."""
    return modal(name, (0, 40), 700, 880, title + rows(prefix, 10, 330, 58, 620, icons) + [
        obj("Cursor", (-1000, 0), [rect(630, 56), image(color=[1, 0.82, 0.4, 0.22])]),
        obj("detail", (0, -275), [rect(620, 90), image(color=[1, 1, 1, 0.05])],
            [label("textDetail", (0, 0), 600, 80, "", 24, "UpperLeft", None, 1.2)])] + buttons)


def main():
    # From the top: the states, the materials with the catalyst, the results they
    # give, the box view; every window 10 units from the next.
    party = window("PartyWindow", (0, 205), 780, 176, [
        label("Title", (-262, 60), 180, 36, "素材", 28, "MiddleLeft", ACCENT),
        label("ItemTitle", (250, 60), 200, 36, "触媒", 28, "MiddleCenter", ACCENT)]
        + sum((cell(f"PartyMonster{k + 1}", (-300 + 122 * k, -18), 96) for k in range(4)), [])
        + [button("ItemButton", (250, -18), 210, 96, "-------", 24)])
    # The matched recipe's name goes under the title ("炭酸の分解").
    result = window("ResultWindow", (0, 37), 780, 140, [
        label("Title", (-275, 24), 200, 40, "結果", 28, "MiddleCenter", ACCENT),
        label("Reaction", (-275, -24), 210, 36, "", 22, "MiddleCenter", NAME_COLOUR)]
        + sum((cell(f"ResultMonster{k + 1}", (-110 + 122 * k, 0), 96) for k in range(4)), []))
    box = box_window((0, -327), "ボックス", rows=4, size=92, step=116)
    item_win = list_window("ItemWindow", [label("Title", (0, 395), 600, 50, "触媒をえらぶ", 32, color=ACCENT)], "Item",
                           [button("Item10", (0, -370), 300, 72, "触媒なし")], icons=True)
    skill_win = list_window("SkillWindow", [label("Title", (-80, 395), 400, 50, "受け継ぐ技", 32, color=ACCENT),
                                            label("Count", (240, 395), 120, 50, "0/8", 32)], "Skill",
                            [button("Skill10", (0, -370), 260, 72, "決定"),
                             arrow("Skill11", (-250, -370), "left", 72), arrow("Skill12", (250, -370), "right", 72)])
    check = modal("CheckWindow", (0, -420), 700, 220, [
        label("Text", (0, 42), 640, 90, "この組み合わせで合成しますか？", 30, spacing=1.2),
        button("button1", (-150, -55), 240, 76, "合成する"), button("button2", (150, -55), 240, 76, "やめる")])
    # The flash of a new substance goes on EffectLayer, behind the pictures; the
    # catalyst and the new substance are shown at 1.6 times their own size.
    gene = obj("GeneWindow", (0, 300), [rect(720, 720), image("art/lab/reaction_circle.svg")],
               [obj("EffectLayer", (0, 0), [rect(720, 720)]),
                label("Reaction", (0, 310), 640, 56, "", 38, color=ACCENT)]
               + [obj(f"Monster{k + 1}", (0, 58), [rect(128, 128), image()]) for k in range(4)]
               + [obj("item", (0, 58), [rect(128, 128), image()], scale=(1.6, 1.6, 1))], active=False)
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
            label("Heading", (0, 704), 600, 50, "合成研究所", 38, color=ACCENT),
            states_window((0, 488), exvalue=False, skills=True),
            party, result, box,
            button("BackButton", (0, -657), 300, 68, "閉じる"),
            check, gene, item_win, skill_win,
            modal("FalseWindow", (0, 100), 640, 200, [label("Text", (0, 0), 580, 160,
                  "素材はどれもレベル5以上でないと\n合成できないぞ。", 32)]),
            # The announcement sits just under the reaction circle; both message
            # windows are backed so nothing behind them shows through.
            window("MessageWindow", (0, -185), 700, 200, [obj("Backing", (0, 0), [rect(676, 176), image(color=BACKING)]),
                                                          label("Text", (0, 0), 640, 160, "", 38, color=ACCENT)],
                   active=False),
            # The doctor speaks over the states so the box he points at stays in view.
            window("MessageWinG", (0, 488), 780, 370, [
                obj("Backing", (0, 0), [rect(756, 346), image(color=BACKING)]),
                obj("NamePlate", (-250, 170), [rect(260, 60), image("art/ui/window.svg", border=24)]),
                label("Name", (-250, 170), 240, 50, "", 30, color=NAME_COLOUR),
                label("Text", (0, -10), 720, 280, "", 32, "UpperLeft", None, 1.3)], active=False),
            obj("Burst", (0, 0), [rect(256, 256), image("art/lab/burst.svg")], active=False),
        ]),
    ]
    save("MonsterGene.json", "The synthesis lab: materials, catalyst and results over the box view, the lists, "
         "the confirmation and the reaction circle.", objects)


if __name__ == "__main__":
    main()
