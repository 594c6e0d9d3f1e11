"""Writes content/scenes/Menue.json, the field menu's scene: python3 make_menue.py [OUT].

The layout lives here as code so the sixty buttons and their windows stay in
step; the JSON it writes is what the game loads.
"""
import json
import sys

WINDOW = "art/menu/panel.svg"
BUTTON = "art/ui/button_normal.svg"
BORDER = [24, 24, 24, 24]
NORMAL = [0.5, 0.56, 1, 1]
GREY = [0.5, 0.5, 0.6, 1]
LABEL = [0.66, 0.85, 1, 1]


def obj(name, pos=(0, 0), children=(), comps=(), active=True, scale=None):
    o = {"name": name, "position": [pos[0], pos[1], 0]}
    if not active:
        o["active"] = False
    if scale:
        o["scale"] = [scale, scale, 1]
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def rect(w, h, pivot=None):
    r = {"type": "RectTransform", "size": [w, h]}
    if pivot:
        r["pivot"] = pivot
    return r


def image(sprite=None, color=None, border=None):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if border:
        c["border"] = border
    return c


def text(t, size=32, align="MiddleLeft", color=None, spacing=None):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align}
    if color:
        c["color"] = color
    if spacing:
        c["lineSpacing"] = spacing
    return c


def label(name, pos, w, h, t, size=32, align="MiddleLeft", color=None, spacing=None):
    return obj(name, pos, comps=[rect(w, h), text(t, size, align, color, spacing)])


def panel(name, pos, w, h, children, active=True):
    return obj(name, pos, children, [rect(w, h), image(WINDOW, border=BORDER)], active)


def button(name, pos, w, h, t, size=32):
    return obj(name, pos, [label("Text", (0, 0), w - 20, h - 10, t, size, "MiddleCenter", [0.06, 0.09, 0.17, 1])],
               [rect(w, h), image(BUTTON, NORMAL, [18, 18, 18, 18])])


def cursor(w, h):
    return obj("Cursor", (-1000, 0), comps=[rect(w, h), image("art/menu/row_cursor.svg", border=[16, 16, 16, 16])])


def bar(kind, pos):
    value = label(kind + "value", (258, 0), 170, 36, "0/0", 26, "MiddleRight")
    fill = obj("Bar" + kind, (-188, 0), comps=[rect(376, 16, [0, 0.5]), image("art/menu/bar_fill.svg",
                                                                             [0.3, 1, 0.3, 1] if kind == "HP" else [0.45, 0.75, 1, 1],
                                                                             [7, 7, 7, 7])])
    tag = label("Tag", (-222, 0), 60, 36, kind, 24, "MiddleCenter", LABEL)
    return obj("BackBar" + kind, pos, [tag, fill, value],
               [rect(384, 26), image("art/menu/bar_back.svg", border=[10, 10, 10, 10])])


def party_line(i, y):
    return obj("Line%d" % i, (0, y), [
        obj("Plate", (-300, 0), comps=[rect(132, 132), image("art/menu/portrait.svg")]),
        obj("MonsterImage%d" % i, (-300, 0), comps=[rect(256, 256), image()], scale=0.45),
        label("MonsterName%d" % i, (-20, 40), 420, 44, "", 36),
        obj("Level", (280, 40), [label("LevelValue", (30, 0), 80, 44, "1", 32, "MiddleRight")],
            [rect(140, 44), text("Lv.", 26, "MiddleLeft", LABEL)]),
        bar("HP", (30, -12)),
        bar("SP", (30, -50)),
    ], [rect(780, 150), image("art/menu/line.svg", border=BORDER)])


LIST_Y = -390  # centre of the lower windows
LIST_H = 690


def main_buttons():
    names = ["とじる", "モンスター", "アイテム", "セーブ", "ワープ", "ファイル", ""]
    out = []
    spots = {1: (-195, -230), 2: (195, -230), 3: (-195, -370), 4: (195, -370), 5: (-195, -510)}
    for k, n in enumerate(names):
        if k == 0:
            out.append(button("MainButton0", (195, -510), 370, 104, n, 36))
        elif k == 6:
            # Kept for the slot table; it has no use, so it sits out of sight.
            out.append(obj("MainButton6", (-1000, -1000), comps=[rect(10, 10), image(BUTTON, NORMAL)], active=False))
        else:
            out.append(button("MainButton%d" % k, spots[k], 370, 104, n, 36))
    return out


def monster_window():
    rows = [cursor(700, 80)]
    for i in range(1, 5):
        rows.append(label("MonsterName%d" % i, (0, 210 - (i - 1) * 100), 640, 80, "", 38))
    rows.append(label("Heading", (0, 295), 700, 50, "モンスターをえらんでください", 28, "MiddleCenter", LABEL))
    rows.append(button("MonsterName5", (0, -270), 300, 90, "もどる", 34))
    return panel("MonsterWindow", (0, LIST_Y), 780, LIST_H, rows)


def states_window():
    kids = [
        label("StatesLabel", (-300, 60), 130, 250, "攻撃\n防御\n魔法\n魔防\n素早さ", 28, "UpperLeft", LABEL, 1.25),
        label("StatesValue", (-190, 60), 90, 250, "", 28, "UpperRight", None, 1.25),
        label("ExLabel", (-300, -135), 130, 130, "経験値\n次のLv\n特性Pt", 28, "UpperLeft", LABEL, 1.25),
        label("ExValue", (-170, -135), 130, 130, "", 28, "UpperRight", None, 1.25),
        label("Equip", (-230, -190), 260, 30, "", 24),
        label("CharaTitle", (150, 170), 300, 40, "特性", 28, "MiddleLeft", LABEL),
    ]
    for i in range(8):
        kids.append(label("charaText%d" % i, (150, 128 - i * 42), 340, 40, "", 28))
    return panel("StatesWindow", (0, 220), 780, 420, kids, True)


def skill_window():
    kids = [cursor(720, 44)]
    for i in range(10):
        kids.append(obj("Skill%d" % i, (0, 300 - i * 46), [label("SP", (290, 0), 100, 42, "", 28, "MiddleRight")],
                        [rect(680, 42), text("", 30)]))
    kids.append(obj("detail", (0, -190), [label("textDetail", (0, 0), 690, 76, "", 24, "UpperLeft", None, 1.1)],
                    [rect(720, 88), image(color=[0.06, 0.09, 0.17, 1])]))
    kids.append(button("Skill10", (0, -290), 260, 80, "もどる", 32))
    kids.append(button("Skill11", (-260, -290), 200, 80, "◀ まえ", 30))
    kids.append(button("Skill12", (260, -290), 200, 80, "つぎ ▶", 30))
    return panel("SkillWindow", (0, LIST_Y), 780, LIST_H, kids)


def save_window():
    kids = [
        label("OtherData", (0, 185), 680, 260, "セーブデータ\n\n なし", 32, "UpperLeft", None, 1.15),
        obj("Divider", (0, 45), comps=[rect(680, 2), image(color=[0.66, 0.85, 1, 0.35])]),
        label("MonsterName", (-110, -75), 440, 200, "", 30, "UpperLeft", None, 1.15),
        label("MonsterLevel", (210, -75), 200, 200, "", 30, "UpperLeft", None, 1.15),
        button("Save1", (-245, -270), 220, 90, "セーブ", 32),
        button("Save2", (0, -270), 220, 90, "タイトルへ", 30),
        button("Save0", (245, -270), 220, 90, "もどる", 32),
        obj("saveWait", (0, 0), [label("Text", (0, 0), 600, 80, "セーブしています…", 36, "MiddleCenter")],
            [rect(772, LIST_H - 8), image(color=[0.02, 0.03, 0.08, 0.85])], active=False),
    ]
    return panel("SaveWindow", (0, LIST_Y), 780, LIST_H, kids)


def alert_window():
    kids = [label("Text", (0, 60), 540, 130, "", 34, "MiddleCenter", None, 1.2),
            button("YesButton", (-130, -90), 220, 90, "はい", 32),
            button("NoButton", (130, -90), 220, 90, "いいえ", 32)]
    return obj("AlertWindow", (0, 0), [panel("AlertPanel", (0, 150), 620, 340, kids)],
               [rect(828, 1475), image(color=[0, 0, 0, 0.55])])


def jump_window():
    kids = [cursor(700, 84), label("Heading", (0, 295), 700, 50, "ワープ先をえらんでください", 28, "MiddleCenter", LABEL)]
    for i in range(5):
        kids.append(label("Jump%d" % i, (0, 215 - i * 92), 640, 84, "", 36, "MiddleCenter"))
    kids.append(button("Jump5", (0, -275), 260, 90, "もどる", 32))
    kids.append(button("Jump6", (-260, -275), 200, 90, "◀ まえ", 30))
    kids.append(button("Jump7", (260, -275), 200, 90, "つぎ ▶", 30))
    return panel("JumpWindow", (0, LIST_Y), 780, LIST_H, kids)


def file_window():
    kids = [
        label("TextFile", (-20, 585), 700, 50, "", 28, "MiddleLeft", LABEL),
        label("Comp", (300, 585), 120, 50, "0%", 36, "MiddleRight", [1, 0.82, 0.4, 1]),
        obj("Divider", (0, 550), comps=[rect(740, 2), image(color=[0.66, 0.85, 1, 0.35])]),
        cursor(330, 58),
    ]
    for i in range(8):
        kids.append(label("File%d" % i, (-205, 500 - i * 64), 300, 58, "", 30))
    kids.append(obj("Frame", (185, 330), comps=[rect(350, 390), image(color=[0.06, 0.09, 0.17, 1])]))
    kids.append(obj("Image", (185, 330), comps=[rect(0, 0), image()], scale=0.75))
    kids.append(label("UnknownImage", (185, 330), 340, 80, "", 48, "MiddleCenter", [0.5, 0.5, 0.7, 1]))
    kids.append(label("Chara", (185, 55), 340, 130, "", 24, "UpperLeft", [0.8, 1, 0.7, 1], 1.1))
    kids.append(label("Detail", (0, -245), 720, 500, "", 26, "UpperLeft", None, 1.15))
    kids.append(button("Button1", (0, -545), 240, 90, "もどる", 32))
    kids.append(button("Button2", (-260, -545), 200, 90, "◀ まえ", 30))
    kids.append(button("Button3", (260, -545), 200, 90, "つぎ ▶", 30))
    return panel("FileWindow", (0, -66), 800, 1328, kids)


def chara_window():
    kids = [
        label("Heading", (0, 295), 700, 50, "特性の強化", 30, "MiddleCenter", LABEL),
        label("Text1", (0, 185), 690, 150, "", 30, "UpperLeft", None, 1.2),
        label("Text3", (0, 60), 690, 60, "", 32, "MiddleCenter", [1, 0.82, 0.4, 1]),
        label("Text2", (0, -65), 690, 150, "", 30, "UpperLeft", None, 1.2),
        button("Button1", (-150, -270), 260, 90, "強化する", 32),
        button("Button2", (150, -270), 260, 90, "もどる", 32),
    ]
    return panel("CharaWindow", (0, LIST_Y), 780, LIST_H, kids)


def message_window():
    return panel("MenueMessageWin", (0, -560), 760, 220,
                 [label("Text", (0, 0), 690, 170, "", 32, "MiddleLeft", None, 1.2)])


def tuto_window():
    t = ("モンスターはそれぞれ「特性」を\nもっています。\n\nバトルで得た特性Ptを使うと、\n特性をⅤまで強化できます。"
         "\n\n特性の行をタップして、\n強化してみましょう。")
    return obj("TutoWindow", (0, 0), [panel("TutoPanel", (0, 60), 700, 600, [
        label("Heading", (0, 240), 620, 60, "特性について", 36, "MiddleCenter", [1, 0.82, 0.4, 1]),
        label("Text", (0, -40), 620, 460, t, 32, "UpperLeft", None, 1.25)])],
        [rect(828, 1475), image(color=[0, 0, 0, 0.55])])


def scene():
    header = panel("Header", (0, 655), 780, 110, [
        label("PlayerName", (-150, 0), 420, 60, "", 38),
        obj("MoneyPlate", (250, 0), [label("Money", (0, 0), 220, 56, "0G", 36, "MiddleRight", [1, 0.82, 0.4, 1])],
            [rect(240, 64), image(color=[0.06, 0.09, 0.17, 0.6])]),
    ])
    lines = [party_line(i, 510 - i * 155) for i in range(4)]
    canvas_children = ([obj("Backdrop", comps=[rect(828, 1475), image(color=[0.03, 0.05, 0.12, 0.97])]), header]
                       + lines + main_buttons()
                       + [monster_window(), states_window(), skill_window(), save_window(), jump_window(),
                          file_window(), chara_window(), alert_window(), message_window(), tuto_window()])
    return {
        "comment": "The field menu: party lines, the main buttons and every window of the menu. Written by tools/menu-scene/make_menue.py.",
        "objects": [
            {"name": "Menue", "components": [
                {"type": "AudioSource", "playOnAwake": False},
                {"type": "SaveLoad", "ally": "AllyDatas", "item": "ItemDatas", "savedata": "SaveDatas",
                 "flagdata": "FlagDatas", "monDB": "MonsterStates", "jumpDB": "JumpDatas"},
                {"type": "MenueController", "StatesData": "MonsterStates", "ItemData": "ItemDatas",
                 "SkillData": "SkillDatas", "CharaData": "CharaDatas", "AllyData": "AllyDatas",
                 "SaveData": "SaveDatas", "jumpData": "JumpDatas", "flagData": "FlagDatas", "SE": "menu_se"},
            ]},
            {"name": "MenueCanvas", "components": [{"type": "Canvas", "sortingOrder": 40}, rect(828, 1475)],
             "children": canvas_children},
            {"name": "MenueFade", "components": [{"type": "ScreenFade"}]},
        ],
    }


out = sys.argv[1] if len(sys.argv) > 1 else "content/scenes/Menue.json"
with open(out, "w", encoding="utf-8") as f:
    json.dump(scene(), f, ensure_ascii=False, indent=1)
    f.write("\n")
