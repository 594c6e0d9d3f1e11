/*
 * Sets up the field menu and turns pointer input into button numbers. On start it looks up the
 * scene's objects, hides the windows, fills the party lines, records a screen rectangle for each
 * button slot and then launches the main routine. After that each update reads the pointer, and
 * the current mode decides which slots are tested. Holding the pointer recolours buttons and moves
 * the list cursors; releasing it stores the slot under it in that group's pending number. The
 * pointer code does not carry out a button's action itself.
 */
#include "menu/MenueController.h"

#include "data/SaveLoad.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/render/SpriteCache.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "field/GameController.h"
#include "menu/MenueScene.h"
#include "ui/ButtonRect.h"
#include "ui/DelayedSound.h"

namespace {
// Registers the nine editor-set fields. The copy constructor lists the same nine, so a new editor
// field has to be added in both places or copies will lose it.
const auto registration = ComponentType<MenueController>("MenueController")
                              .field("StatesData", &MenueController::StatesData)
                              .field("ItemData", &MenueController::ItemData)
                              .field("SkillData", &MenueController::SkillData)
                              .field("CharaData", &MenueController::CharaData)
                              .field("AllyData", &MenueController::AllyData)
                              .field("SaveData", &MenueController::SaveData)
                              .field("jumpData", &MenueController::jumpData)
                              .field("flagData", &MenueController::flagData)
                              .field("SE", &MenueController::SE);

// Image buttons rest at kNormal and turn to kHighlight while pressed. Text buttons rest at white
// and turn to kTextHeld.
constexpr Color kNormal{0.5f, 0.56f, 1.0f, 1.0f};
constexpr Color kHighlight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTextHeld{0.6f, 0.6f, 1.0f, 1.0f};
}  // namespace

MenueController::MenueController() { itemList.fill(0); }

// Object pointers, pending numbers and flags keep their defaults, so a copy does not point into
// the other menu's scene; start() looks its own objects up.
MenueController::MenueController(const MenueController& other)
    : Component(other),
      StatesData(other.StatesData),
      ItemData(other.ItemData),
      SkillData(other.SkillData),
      CharaData(other.CharaData),
      AllyData(other.AllyData),
      SaveData(other.SaveData),
      jumpData(other.jumpData),
      flagData(other.flagData),
      SE(other.SE) {
    itemList.fill(0);
}

// Stays within the menu's own scene and gives nullptr without one, so a field object of the same
// name is not picked up by mistake.
GameObject* MenueController::findMenueObject(std::string_view name) const {
    if (Scene* scene = gameObject().scene())
        for (GameObject* root : scene->rootObjects())
            if (GameObject* found = findUnder(root, name)) return found;
    return nullptr;
}

// The field's objects live in the camera scene under the menu.
GameObject* MenueController::findField(std::string_view name) const { return world().find(name); }

void MenueController::setShown(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// Worked out anew on each call, so a change to the party shows at the next call. Code that needs
// several slots takes one result and indexes it, as fillLines does.
PartySlots MenueController::slots() const {
    if (!AllyData) return {};
    return partySlots(*AllyData, myDB.party);
}

::AllyData* MenueController::allyInSlot(int slot) const {
    const PartySlots p = slots();
    // A slot outside 0 to 3 gives nullptr just like an empty one, so callers need to test the
    // pointer alone.
    return slot >= 0 && slot < 4 ? p[static_cast<size_t>(slot)] : nullptr;
}

void MenueController::start() {
    SysDB.menueFlag = true;
    SysDB.eventFlag = true;
    // Has to come first: hiding the windows, filling the lines and finding the buttons all use the
    // window pointers stored here.
    findObjects();
    for (GameObject* w : {monsterWin, statesWin, skillWin, saveWin, alertWin, jumpWin, messageWin, charaWin, fileWin,
                          tutoWin, saveBlack})
        setShown(w, false);
    fillLines();
    findButtons();
    setText(findMenueObject("PlayerName"), myDB.playerName);
    setText(findMenueObject("Money"), std::to_string(myDB.money) + "G");
    // Started last, so the pointers, party lines and button rectangles are in place before the
    // routine's first step.
    startRoutine(MainMenue());
}

// A missing window is reported through contentError, but setup carries on and the member stays
// null, which is why later code checks these pointers before use.
void MenueController::findObjects() {
    auto find = [this](std::string_view name) {
        GameObject* found = findMenueObject(name);
        if (!found) contentError("the menu scene has no object \"" + std::string(name) + "\"");
        return found;
    };
    // This and FadeCanvas belong to the field, so they are looked up in the world, and their
    // absence is not reported as an error in the menu scene.
    if (GameObject* g = findField("GameController")) gameCon = g->getComponent<GameController>();
    monsterWin = find("MonsterWindow");
    statesWin = find("StatesWindow");
    skillWin = find("SkillWindow");
    saveWin = find("SaveWindow");
    alertWin = find("AlertWindow");
    jumpWin = find("JumpWindow");
    fileWin = find("FileWindow");
    messageWin = find("MenueMessageWin");
    charaWin = find("CharaWindow");
    tutoWin = find("TutoWindow");
    if (GameObject* f = find("MenueFade")) fade = f->getComponent<ScreenFade>();
    if (GameObject* f = findField("FadeCanvas")) fadeGameCon = f->getComponent<ScreenFade>();
    saveBlack = findUnder(saveWin, "saveWait");
    // Four windows have a child called "Cursor", so the search must start at the window; a search
    // of the whole scene would give the first one for all four.
    monsterCursor = findUnder(monsterWin, "Cursor");
    jumpCursor = findUnder(jumpWin, "Cursor");
    skillCursor = findUnder(skillWin, "Cursor");
    fileCursor = findUnder(fileWin, "Cursor");
    skillDetail = textOf(findUnder(findUnder(skillWin, "detail"), "textDetail"));
    message = textOf(findUnder(messageWin, "Text"));
    equipText = textOf(findUnder(statesWin, "Equip"));
    chPre = textOf(findUnder(charaWin, "Text1"));
    chNew = textOf(findUnder(charaWin, "Text2"));
    chCost = textOf(findUnder(charaWin, "Text3"));
    fiChara = textOf(findUnder(fileWin, "Chara"));
    fiExpe = textOf(findUnder(fileWin, "Detail"));
    fileComp = textOf(findUnder(fileWin, "Comp"));
    if (GameObject* image = findUnder(fileWin, "Image")) fileImage = image->getComponent<Image>();
    audioS = gameObject().getComponent<AudioSource>();
    saveLoad = gameObject().getComponent<SaveLoad>();
    store = world().services().find<KeyValueStore>();
    // The store set on the SaveLoad component takes precedence over the world's shared service.
    if (saveLoad && saveLoad->store) store = saveLoad->store;
}

// The names count from different bases. Party slot 2 uses Line2, MonsterImage2 and the
// MonsterName2 inside Line2, but its row in the monster window is MonsterName3.
void MenueController::fillLines() {
    const PartySlots p = slots();
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        line[k] = findMenueObject("Line" + std::to_string(i));
        GameObject* row = findUnder(monsterWin, "MonsterName" + std::to_string(i + 1));
        GameObject* picture = findMenueObject("MonsterImage" + std::to_string(i));
        window[k] = picture ? picture->getComponent<Image>() : nullptr;
        if (!line[k]) {
            contentError("the menu scene has no party line \"Line" + std::to_string(i) + "\"");
            continue;
        }
        // Recorded before the check for an ally, so an empty slot has its line position too.
        posMonster[k] = line[k]->position();
        const ::AllyData* a = p[k];
        const MonsterData* species = a && StatesData && a->ID < static_cast<int>(StatesData->MonsterDataList.size())
                                         ? &StatesData->MonsterDataList[static_cast<size_t>(a->ID)]
                                         : nullptr;
        // An empty slot and an ID past the end of the species table end the same way: the line is
        // hidden and the row's name blanked.
        if (!a || !species) {
            line[k]->setActive(false);
            setText(row, "");
            continue;
        }
        if (window[k]) {
            // The member holds the sprite loaded last, not one per slot; the slot's own picture is
            // kept by its Image.
            sprite = loadSprite(world(), "art/" + species->FileName + ".svg");
            window[k]->sprite = sprite;
            if (sprite) window[k]->setNativeSize();
        }
        // Set for filled slots alone, while window[k] above is set whenever the picture object
        // exists.
        monster[k] = picture;
        if (Text* name = textOf(findUnder(line[k], "MonsterName" + std::to_string(i)))) {
            name->text = species->Name;
            name->color = {0.8f, 1.0f, 0.7f, 1.0f};
        }
        setText(row, species->Name);
        setText(findUnder(findUnder(line[k], "Level"), "LevelValue"), std::to_string(a->Level));
        HPSPcontroll(i);
    }
}

// Slot numbers must match the constants in the header, while the object names restart in each
// window: slot 13 is Skill0 and slot 26 is Save0. The back, previous and next buttons often carry
// on the row names, so kListBack (23) is Skill10, kMonsterBack (11) is MonsterName5 and kJumpBack
// (36) is Jump5.
void MenueController::findButtons() {
    auto under = [this](GameObject* parent, const std::string& name) {
        GameObject* found = findUnder(parent, name);
        if (!found) contentError("menu button \"" + name + "\" is missing");
        return found;
    };
    auto at = [this](int k) -> GameObject*& { return Button[static_cast<size_t>(k)]; };
    for (int k = 0; k <= 6; ++k) at(k) = findMenueObject("MainButton" + std::to_string(k));
    for (int k = 7; k <= 11; ++k) at(k) = under(monsterWin, "MonsterName" + std::to_string(k - 6));
    at(12) = under(statesWin, "Equip");
    for (int k = 13; k <= 25; ++k) at(k) = under(skillWin, "Skill" + std::to_string(k - 13));
    for (int k = 26; k <= 28; ++k) at(k) = under(saveWin, "Save" + std::to_string(k - 26));
    at(29) = under(alertWin, "YesButton");
    at(30) = under(alertWin, "NoButton");
    for (int k = 31; k <= 38; ++k) at(k) = under(jumpWin, "Jump" + std::to_string(k - 31));
    for (int k = 39; k <= 46; ++k) at(k) = under(statesWin, "charaText" + std::to_string(k - 39));
    at(47) = under(charaWin, "Button1");
    at(48) = under(charaWin, "Button2");
    for (int k = 49; k <= 56; ++k) at(k) = under(fileWin, "File" + std::to_string(k - 49));
    for (int k = 57; k <= 59; ++k) at(k) = under(fileWin, "Button" + std::to_string(k - 56));
    for (int k = 0; k < kButtonCount; ++k) {
        GameObject* b = Button[static_cast<size_t>(k)];
        // The main buttons are looked up without the reporting helper, so their absence is
        // reported here; the other slots were reported when they were looked up.
        if (!b && k <= 6) contentError("menu button \"MainButton" + std::to_string(k) + "\" is missing");
        // Measured once, at start. Pointer tests use this stored rectangle, so moving a button
        // afterwards does not move the area that answers.
        buttonRe[static_cast<size_t>(k)] = b ? screenPixelButtonRect(*b) : Rect{};
    }
    for (int k = 0; k < 8; ++k) {
        // 39 and 49 are kCharaFirst and kFileFirst; these literals have to change together with
        // the constants.
        charaText[static_cast<size_t>(k)] = textOf(Button[static_cast<size_t>(39 + k)]);
        fileText[static_cast<size_t>(k)] = textOf(Button[static_cast<size_t>(49 + k)]);
    }
    chButton = textOf(findUnder(Button[47], "Text"));
}

// An index outside SE or a missing AudioSource gives silence. The sound runs as its own routine,
// so the caller does not wait for the delay.
void MenueController::playSE(int i, int delay) {
    if (i < 0 || i >= static_cast<int>(SE.size()) || !audioS) return;
    startRoutine(delayedSound(audioS, SE[static_cast<size_t>(i)], delay, 2.0f));
}

void MenueController::update() { pointer(); }

// Handles the slots first to last, both included; passing the same slot twice handles a single
// button. On release the whole range returns to kNormal and the slot under the pointer goes to
// pending. A release beside the buttons leaves pending as it was, and where rectangles overlap the
// higher slot wins.
void MenueController::imageButtons(int first, int last, int& pending, bool released, Vec2 at) {
    for (int k = first; k <= last; ++k) {
        const bool over = buttonRe[static_cast<size_t>(k)].contains(at);
        Image* image = Button[static_cast<size_t>(k)] ? Button[static_cast<size_t>(k)]->getComponent<Image>() : nullptr;
        if (released) {
            if (image) image->color = kNormal;
            if (over) pending = k;
        } else if (image) {
            image->color = over ? kHighlight : kNormal;
        }
    }
}

// Writes skillButtonNum directly instead of taking a pending number, so it suits the slots of the
// list mode alone. It does not look at whether the text is empty, so the number stored may belong
// to a blank row.
void MenueController::textButton(int slot, bool released, Vec2 at) {
    const bool over = buttonRe[static_cast<size_t>(slot)].contains(at);
    Text* t = textOf(Button[static_cast<size_t>(slot)]);
    if (released) {
        if (t) t->color = Color::white();
        if (over) skillButtonNum = slot;
    } else if (t) {
        t->color = over ? kTextHeld : Color::white();
    }
}

// Decides whether a row may carry the cursor. Monster rows ask the party, skill and item rows look
// at their "SP" text, and the remaining rows look at their own text. For the last two the text is
// the state, so a row left unused must have its text cleared.
bool MenueController::rowInUse(int slot) const {
    GameObject* row = Button[static_cast<size_t>(slot)];
    if (slot >= kMonsterFirst && slot <= kMonsterLast) return allyInSlot(slot - kMonsterFirst) != nullptr;
    if (slot >= kRowFirst && slot <= kRowLast) {
        const Text* sp = textOf(findUnder(row, "SP"));
        return sp && !sp->text.empty();
    }
    const Text* t = textOf(row);
    return t && !t->text.empty();
}

// Needs a slot whose Button is not null, which listRows checks beforehand. The comparisons run
// upwards through the slot numbers (monster to 10, list rows to 22, jump to 35, then file), so
// they rely on the groups keeping that order.
void MenueController::placeCursor(int slot) {
    const Vec3 at = Button[static_cast<size_t>(slot)]->position();
    if (slot <= kMonsterLast) {
        if (monsterCursor) monsterCursor->setPosition(at - Vec3(5, 0, 0));
    } else if (slot <= kRowLast) {
        if (skillCursor) skillCursor->setPosition(at + Vec3(0, 2, 0));
        if (!skillDetail) return;
        const int row = slot - kRowFirst;
        if (itemFlag) {
            // The row on screen plus the page start gives the place in itemList, whose value is
            // the index into the item table. With itemStart 10, slot 15 is row 2 and reads
            // itemList[12]. A place past the end becomes -1 and shows an empty detail.
            const int p = itemStart + row;
            const int x = p < static_cast<int>(itemList.size()) ? itemList[static_cast<size_t>(p)] : -1;
            setWrapped(skillDetail, ItemData && x >= 0 && x < static_cast<int>(ItemData->ItemDataList.size())
                                        ? ItemData->ItemDataList[static_cast<size_t>(x)].Detail
                                        : "");
        } else if (const ::AllyData* a = allyInSlot(party)) {
            // The same paging for the skills of the ally in slot party: the entry in its Skill
            // list is an index into the skill table, and one outside the table shows an empty
            // detail.
            const int p = skillStart + row;
            const int s = p < static_cast<int>(a->Skill.size()) ? a->Skill[static_cast<size_t>(p)] : -1;
            setWrapped(skillDetail, SkillData && s >= 0 && s < static_cast<int>(SkillData->SkillDataList.size())
                                        ? SkillData->SkillDataList[static_cast<size_t>(s)].Detail
                                        : "");
        }
    } else if (slot <= kJumpLast) {
        if (jumpCursor) jumpCursor->setPosition(at);
    } else if (fileCursor) {
        fileCursor->setPosition(at + Vec3(0, 2, 0));
    }
}

// While the pointer is held the cursor follows it over rows in use. On release the row is stored
// without asking rowInUse, so whoever reads pending can receive an empty row.
void MenueController::listRows(int first, int last, int& pending, bool released, Vec2 at) {
    bool placed = false;
    for (int k = first; k <= last; ++k) {
        if (!Button[static_cast<size_t>(k)] || !buttonRe[static_cast<size_t>(k)].contains(at)) continue;
        if (released) {
            pending = k;
        } else if (rowInUse(k)) {
            placeCursor(k);
            placed = true;
        }
    }
    // Still false on the release frame too, so letting go hides the cursor as well as dragging off
    // the rows does.
    if (placed) return;
    // The cursor is chosen by the value of first, so callers must pass the exact start of a group;
    // another number ends up at the file cursor.
    GameObject* cursor = first == kMonsterFirst ? monsterCursor
                         : first == kRowFirst   ? skillCursor
                         : first == kJumpFirst  ? jumpCursor
                                                : fileCursor;
    // The cursor is hidden by moving it far to the left, not by deactivating it, so placeCursor
    // can bring it back by setting the position alone.
    if (cursor) cursor->setPosition({-1000.0f, 0.0f, 0.0f});
    if (first == kRowFirst && skillDetail) skillDetail->text.clear();
}

void MenueController::pointer() {
    const Input& input = world().input();
    const bool released = input.pointerReleased();
    // With the pointer neither held nor released, colours and cursors stay as they are. The
    // release frame must therefore get through, since it is the one that resets them.
    if (!released && !input.pointerHeld()) return;
    const Vec2 at = input.pointerPosition();
    // Rectangles are kept for hidden windows as well, so the mode is what stops buttons of other
    // windows from answering at the same spot.
    switch (mode) {
        case kModeMain: imageButtons(kMainFirst, kMainLast, buttonNum, released, at); break;
        case kModeMonster:
            imageButtons(kMonsterBack, kMonsterBack, monsterButtonNum, released, at);
            listRows(kMonsterFirst, kMonsterLast, monsterButtonNum, released, at);
            break;
        // The skill or item rows, the equipment line and the trait lines share skillButtonNum.
        // They are tested in this order, so on an overlap the later one replaces the earlier.
        case kModeList:
            imageButtons(kListBack, kListNext, skillButtonNum, released, at);
            listRows(kRowFirst, kRowLast, skillButtonNum, released, at);
            textButton(kEquip, released, at);
            for (int k = kCharaFirst; k <= kCharaLast; ++k) textButton(k, released, at);
            break;
        case kModeSave: imageButtons(kSaveBack, kSaveTitle, saveButtonNum, released, at); break;
        case kModeAlert: imageButtons(kYes, kNo, alertButtonNum, released, at); break;
        case kModeJump:
            imageButtons(kJumpBack, kJumpNext, jumpButtonNum, released, at);
            listRows(kJumpFirst, kJumpLast, jumpButtonNum, released, at);
            break;
        case kModeChara: imageButtons(kCharaUp, kCharaBack, charaButtonNum, released, at); break;
        case kModeFile:
            imageButtons(kFileBack, kFileNext, fileButtonNum, released, at);
            listRows(kFileFirst, kFileLast, fileButtonNum, released, at);
            break;
        // kModeMessage has no case and lands here, so no button answers while that mode is set.
        default: break;
    }
}
