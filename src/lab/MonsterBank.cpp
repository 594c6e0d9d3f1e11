/*
 * Drives the monster box screen. update() turns the pointer into a button number in buttonNum, and
 * main() takes that number once a frame and pages, picks, swaps or leaves. Selection and drawing
 * share list indexes: 0-3 are the party slots, and a box cell's index depends on pageNow. Swaps go
 * straight into the owned list and myDB.party, after which partyUpdate() and boxUpdate() redraw
 * from them. start() has to find the windows and buttons before anything is drawn.
 */
#include "lab/MonsterBank.h"

#include <string>

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "field/GameController.h"
#include "lab/BoxRules.h"
#include "lab/ScreenParts.h"
#include "engine/render/Sprite.h"
#include "ui/DelayedSound.h"

namespace {
const auto registration = ComponentType<MonsterBank>("MonsterBank")
                              .field("monDB", &MonsterBank::monDB)
                              .field("allDB", &MonsterBank::allDB)
                              .field("itemDB", &MonsterBank::itemDB)
                              .field("charDB", &MonsterBank::charDB)
                              .field("emptyBox", &MonsterBank::emptyBox)
                              .field("SE", &MonsterBank::SE);
using namespace ScreenParts;
}  // namespace

// Takes over just the fields registered above; windows, buttons and the pick keep their defaults
// until start() runs on the copy. A newly registered field has to be added here too, or copies
// lose it.
MonsterBank::MonsterBank(const MonsterBank& other)
    : Component(other),
      monDB(other.monDB),
      allDB(other.allDB),
      itemDB(other.itemDB),
      charDB(other.charDB),
      emptyBox(other.emptyBox),
      SE(other.SE) {}

void MonsterBank::start() {
    findObjects();
    findButtons();
    pageMax = allDB ? BoxRules::pageMax(allDB->AllyDataList) : 0;
    partyUpdate();
    boxUpdate(0);
    states(-1);
    startRoutine(main());
}

void MonsterBank::findObjects() {
    statesWin = find(*this, "StatesWindow");
    partyWin = find(*this, "PartyWindow");
    boxWin = find(*this, "BoxWindow");
    if (!statesWin || !partyWin || !boxWin) contentError("the monster box misses its party, box or states window");
    // With netFlag set gameCon stays null, and leave() then skips the closing sound and the change
    // of active scene.
    if (!SysDB.netFlag)
        if (GameObject* g = world().find("GameController")) gameCon = g->getComponent<GameController>();
    // Slots 0-8 of statesObj follow the order in which states() writes them, so the two must
    // change together.
    static constexpr const char* kTexts[] = {"Name", "StatesValue", "ExValue", "Equip", "charText", "charLevel"};
    for (size_t i = 0; i < 6; ++i) statesObj[i] = child(statesWin, kTexts[i]);
    statesObj[6] = child(child(statesWin, "level"), "Text");
    statesObj[7] = child(child(statesWin, "HP"), "Text");
    statesObj[8] = child(child(statesWin, "SP"), "Text");
    iconObj = child(statesWin, "icon");
    audioS = gameObject().getComponent<AudioSource>();
}

void MonsterBank::findButtons() {
    std::vector<GameObject*>& b = buttons.Button;
    b.assign(kButtonCount, nullptr);
    for (int k = 0; k < 4; ++k) b[static_cast<size_t>(k)] = child(partyWin, "PartyMonster" + std::to_string(k + 1));
    for (int k = kFirstBoxCell; k <= kLastCell; ++k)
        b[static_cast<size_t>(k)] = child(boxWin, "MonsterButton" + std::to_string(k - 3));
    b[kBack] = find(*this, "BackButton");
    b[kUp] = child(boxWin, "UpButton");
    b[kDown] = child(boxWin, "DownButton");
    for (size_t k = 0; k < b.size(); ++k)
        if (!b[k]) contentError("the monster box misses button " + std::to_string(k));
    // The rectangles come last because they depend on the buttons, the kind and the canvas.
    buttons.settings().kind = ButtonRectKind::CanvasLocal;
    buttons.settings().canvas = find(*this, "Canvas");
    buttons.computeRects();
}

int MonsterBank::listIndexOf(int button) const {
    // Cell 5 on page 2 is list index 5 + 20 * 2 = 45, the same entry boxUpdate(2) draws there as
    // 40 + 1 + 4.
    return button < kFirstBoxCell ? button : button + BoxRules::kCellsPerPage * pageNow;
}

AllyData* MonsterBank::entry(int index) {
    if (!allDB || index < 0 || static_cast<size_t>(index) >= allDB->AllyDataList.size()) return nullptr;
    return &allDB->AllyDataList[static_cast<size_t>(index)];
}

Sprite* MonsterBank::cellPicture(int index) {
    const AllyData* a = entry(index);
    if (!a || a->ID < 1) return emptyBox;
    Sprite* icon = speciesIcon(world(), monDB, a->ID);
    return icon ? icon : emptyBox;
}

void MonsterBank::partyUpdate() {
    for (int k = 0; k < 4; ++k) {
        GameObject* cell = buttons.Button[static_cast<size_t>(k)];
        // The party mark outranks the list: a slot marked -1 is drawn empty whatever its entry
        // holds.
        setImage(cell, myDB.party[static_cast<size_t>(k)] == -1 ? emptyBox : cellPicture(k));
        setTint(cell, k == selectMon ? kPicked : kWhite);
    }
}

// The cells follow `page` but the label follows pageNow, so pageNow has to be set before the call.
void MonsterBank::boxUpdate(int page) {
    for (int c = 0; c < BoxRules::kCellsPerPage; ++c) {
        const int i = BoxRules::kCellsPerPage * page + c + BoxRules::kPartySlots;
        GameObject* cell = buttons.Button[static_cast<size_t>(c + kFirstBoxCell)];
        setImage(cell, cellPicture(i));
        setTint(cell, i == selectMon ? kPicked : kWhite);
    }
    showPageNumber();
}

void MonsterBank::showPageNumber() {
    setChildText(boxWin, "Page", std::to_string(pageNow + 1) + " / " + std::to_string(pageMax + 1));
}

void MonsterBank::playSE(int i) {
    if (i < 0 || i >= static_cast<int>(SE.size()) || !audioS) return;
    startRoutine(delayedSound(audioS, SE[static_cast<size_t>(i)], 0, 2.0f));
}

Routine MonsterBank::main() {
    co_await frames(10);
    SysDB.eventFlag = true;
    SysDB.menueFlag = true;
    while (!left_) {
        // Taking the number and clearing it in one go makes each press act once.
        const int b = std::exchange(buttonNum, -1);
        if (b == kUp) {
            playSE(kSoundPage);
            pageNow = pageNow == 0 ? pageMax : pageNow - 1;
            boxUpdate(pageNow);
        } else if (b == kDown) {
            playSE(kSoundPage);
            pageNow = pageNow == pageMax ? 0 : pageNow + 1;
            boxUpdate(pageNow);
        } else if (b >= 0 && b <= kLastCell) {
            pressCell(b);
        } else if (b == kBack) {
            leave();
        }
        // After leave() the routine ends at once rather than waiting a frame in a scene that is
        // being unloaded.
        if (!left_) co_await nextFrame();
    }
}

void MonsterBank::pressCell(int b) {
    const int p = listIndexOf(b);
    const AllyData* pressed = entry(p);
    // selectMon holds a list index, not a button, so a pick outlives a page change and can be
    // swapped with a cell on another page. An entry with a negative ID cannot be picked first, but
    // it can be the second press, which moves the monster there.
    if (selectMon < 0) {
        if (!pressed || pressed->ID < 0) return;
        playSE(kSoundPick);
        setTint(buttons.Button[static_cast<size_t>(b)], kPressed);
        selectMon = p;
        states(p);
        return;
    }
    playSE(kSoundPick);
    // A cell past the end of the list cannot take a monster.
    if (pressed) BoxRules::swapEntries(allDB->AllyDataList, myDB.party, selectMon, p);
    selectMon = -1;
    partyUpdate();
    boxUpdate(pageNow);
}

void MonsterBank::leave() {
    if (BoxRules::partyEmpty(myDB.party)) {
        playSE(kSoundRefuse);
        return;
    }
    if (allDB) BoxRules::compact(allDB->AllyDataList);
    SysDB.eventFlag = false;
    SysDB.menueFlag = false;
    // netFlag decides this branch, so it is cleared only afterwards. The map becomes the active
    // scene before this one is unloaded.
    if (!SysDB.netFlag) {
        if (gameCon) gameCon->SE(3);
        if (Scene* map = world().scenes().getSceneByName(SysDB.sceneName)) world().scenes().setActiveScene(map);
    }
    SysDB.netFlag = false;
    world().scenes().unloadSceneAsync(gameObject().scene());
    left_ = true;
}

void MonsterBank::update() {
    if (mode != 0) return;
    const Input& input = world().input();
    ScreenButtons::Group images;
    images.first = kBack;
    images.last = kDown;
    buttons.handle(input, images, buttonNum);
    const bool released = input.pointerReleased();
    const bool held = input.pointerHeld();
    if (!released && !held) return;
    const Vec2 point = buttons.pointerPoint(input);
    // A release counts as the press; merely holding shows the cell's states, and only while
    // nothing is picked, so the panel stays on the picked monster.
    for (int b = 0; b <= kLastCell; ++b) {
        if (!buttons.buttonRe[static_cast<size_t>(b)].contains(point)) continue;
        if (released)
            buttonNum = b;
        else if (selectMon < 0)
            states(listIndexOf(b));
        break;
    }
}
