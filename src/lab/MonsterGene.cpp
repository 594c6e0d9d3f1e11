/*
 * Runs the view and input of the synthesis screen. monster[0-3] are the materials and monster[4-7]
 * the offered results, while the box shows allyDB, a copy of the owned list. boxUpdate() ends in
 * resultUpdate(), which asks the recipe rules for results and has statesCreate() derive a full
 * monster for each one, so a redraw of the box also renews the offers. update() reads the pointer
 * according to mode and stores a press in that mode's own variable. start() finds objects and
 * buttons before it draws.
 */
#include "lab/MonsterGene.h"

#include <string>

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "field/GameController.h"
#include "lab/BoxRules.h"
#include "lab/GeneRules.h"
#include "lab/ScreenParts.h"
#include "ui/DelayedSound.h"

namespace {
const auto registration = ComponentType<MonsterGene>("MonsterGene")
                              .field("monDB", &MonsterGene::monDB)
                              .field("allDB", &MonsterGene::allDB)
                              .field("itemDB", &MonsterGene::itemDB)
                              .field("charDB", &MonsterGene::charDB)
                              .field("geneDB", &MonsterGene::geneDB)
                              .field("flagDB", &MonsterGene::flagDB)
                              .field("skillDB", &MonsterGene::skillDB)
                              .field("emptyBox", &MonsterGene::emptyBox)
                              .field("effect", &MonsterGene::effect)
                              .field("SE", &MonsterGene::SE)
                              .field("itemSprite", &MonsterGene::itemSprite);
using namespace ScreenParts;

constexpr Color kOffered{1.0f, 0.85f, 0.45f, 1.0f};

// Full-width characters a line of the lists' detail box holds.
constexpr int kDetailColumns = 24;

AllyData emptySlot() {
    AllyData a;
    a.ID = -1;
    return a;
}
}  // namespace

// Covers the registered fields alone; the view, the slots and the windows are set up by start() on
// the copy. A field added to the registration belongs in this list as well.
MonsterGene::MonsterGene(const MonsterGene& other)
    : Component(other),
      monDB(other.monDB),
      allDB(other.allDB),
      itemDB(other.itemDB),
      charDB(other.charDB),
      geneDB(other.geneDB),
      flagDB(other.flagDB),
      skillDB(other.skillDB),
      emptyBox(other.emptyBox),
      effect(other.effect),
      SE(other.SE),
      itemSprite(other.itemSprite) {}

void MonsterGene::start() {
    monster.fill(emptySlot());
    rebuildView();
    findObjects();
    findButtons();
    pageMax = BoxRules::pageMax(allyDB);
    // The size test keeps Event[7] from being read past the end; a missing or short table means no
    // tutorial.
    tutorial = flagDB && flagDB->Event.size() > 7 && flagDB->Event[7] == 0;
    // Needs gameCon from findObjects(), and has to come before boxUpdate() so that the new
    // monsters are drawn.
    if (tutorial && TutorialNum == 0) prepareTutorial();
    for (GameObject* w : {itemWin, checkWin, geneWin, messageWin, mWin, skillWin, falseWin}) show(w, false);
    partyUpdate();
    boxUpdate(0);
    states(-1);
    startRoutine(main());
}

void MonsterGene::rebuildView() {
    // allyDB is a copy: changes to the owned list show only after another call here, and pointers
    // from cellEntry() must not be kept across it. preNumber holds each entry's index in the owned
    // list.
    allyDB = allDB ? allDB->AllyDataList : std::vector<AllyData>{};
    for (size_t i = 0; i < allyDB.size(); ++i) allyDB[i].preNumber = static_cast<int>(i);
}

// The tutorial's water and carbon dioxide, level 5 with the basic skills only,
// in the first two free places of the box.
void MonsterGene::prepareTutorial() {
    if (!allDB || !gameCon) return;
    auto freeFrom = [this](int from) {
        const auto& list = allDB->AllyDataList;
        for (int i = from; i < static_cast<int>(list.size()); ++i) {
            const AllyData& a = list[static_cast<size_t>(i)];
            if (a.Name.empty() || a.Name == "Nothing" || a.ID < 1) return i;
        }
        return -1;
    };
    auto make = [this](int index, int species) {
        gameCon->setAlly(index, species, 5);
        AllyData& a = allDB->AllyDataList[static_cast<size_t>(index)];
        a.Skill.resize(2);
        a.SkillUse.resize(2);
    };
    // Starting at index 4 leaves the party alone. With no free place nothing is made; with just
    // one, only the first monster is.
    empty1 = freeFrom(BoxRules::kPartySlots);
    if (empty1 < 0) return;
    make(empty1, 1);
    empty2 = freeFrom(empty1 + 1);
    if (empty2 >= 0) make(empty2, 8);
    // The view was copied before these monsters were made, so it is taken again.
    rebuildView();
}

void MonsterGene::findObjects() {
    messageWin = find(*this, "MessageWindow");
    checkWin = find(*this, "CheckWindow");
    geneWin = find(*this, "GeneWindow");
    statesWin = find(*this, "StatesWindow");
    partyWin = find(*this, "PartyWindow");
    resultWin = find(*this, "ResultWindow");
    boxWin = find(*this, "BoxWindow");
    itemWin = find(*this, "ItemWindow");
    mWin = find(*this, "MessageWinG");
    skillWin = find(*this, "SkillWindow");
    falseWin = find(*this, "FalseWindow");
    if (GameObject* g = world().find("GameController")) gameCon = g->getComponent<GameController>();
    itemCursor = child(itemWin, "Cursor");
    itemDetail = child(child(itemWin, "detail"), "textDetail");
    skillCursor = child(skillWin, "Cursor");
    skillDetail = child(child(skillWin, "detail"), "textDetail");
    for (int j = 0; j < 4; ++j) geneMon[static_cast<size_t>(j)] = child(geneWin, "Monster" + std::to_string(j + 1));
    geneMon[4] = child(geneWin, "item");
    // Slots 2 and 3 are the two skill columns; the order must match what states() writes to each
    // slot.
    static constexpr const char* kTexts[] = {"Name", "StatesValue", "skillList1", "skillList2", "charText", "charLevel"};
    for (size_t i = 0; i < 6; ++i) statesObj[i] = child(statesWin, kTexts[i]);
    statesObj[6] = child(child(statesWin, "level"), "Text");
    statesObj[7] = child(child(statesWin, "HP"), "Text");
    statesObj[8] = child(child(statesWin, "SP"), "Text");
    iconObj = child(statesWin, "icon");
    audioS = gameObject().getComponent<AudioSource>();
}

void MonsterGene::findButtons() {
    auto& b = buttons.Button;
    b.assign(kButtonCount, nullptr);
    for (int k = 0; k < 4; ++k) b[static_cast<size_t>(k)] = child(partyWin, "PartyMonster" + std::to_string(k + 1));
    for (int k = kFirstBoxCell; k <= kLastCell; ++k)
        b[static_cast<size_t>(k)] = child(boxWin, "MonsterButton" + std::to_string(k - 3));
    b[kBack] = find(*this, "BackButton");
    b[kUp] = child(boxWin, "UpButton");
    b[kDown] = child(boxWin, "DownButton");
    b[kItem] = child(partyWin, "ItemButton");
    for (int k = 0; k < 4; ++k) b[static_cast<size_t>(kFirstResult + k)] = child(resultWin, "ResultMonster" + std::to_string(k + 1));
    // Of these eleven, the first ten are list rows for handleRows(); so are the first ten of the
    // thirteen skill buttons below.
    for (int k = 0; k <= 10; ++k) b[static_cast<size_t>(kFirstItemRow + k)] = child(itemWin, "Item" + std::to_string(k));
    b[kConfirm] = child(checkWin, "button1");
    b[kCancel] = child(checkWin, "button2");
    for (int k = 0; k <= 12; ++k) b[static_cast<size_t>(kFirstSkillRow + k)] = child(skillWin, "Skill" + std::to_string(k));
    for (size_t k = 0; k < b.size(); ++k)
        if (!b[k]) contentError("the lab misses button " + std::to_string(k));
    buttons.settings().kind = ButtonRectKind::CanvasLocal;
    buttons.settings().canvas = find(*this, "Canvas");
    buttons.computeRects();
}

// Gives the material slot or box entry behind button b, or null for a cell past the end of the
// view. Unlike the box in MonsterBank, this one starts at list index 0, party included: the third
// cell on page 2 is index 2 + 20 * 2 = 42.
AllyData* MonsterGene::cellEntry(int b) {
    if (b < 4) return &monster[static_cast<size_t>(b)];
    const int i = b - kFirstBoxCell + BoxRules::kCellsPerPage * pageNow;
    return i >= 0 && static_cast<size_t>(i) < allyDB.size() ? &allyDB[static_cast<size_t>(i)] : nullptr;
}

Sprite* MonsterGene::picture(const AllyData& a) {
    if (a.ID < 1) return emptyBox;
    Sprite* s = speciesIcon(world(), monDB, a.ID);
    return s ? s : emptyBox;
}

// The pointers lead into monster[0-3] itself, so they show whatever is put there later.
// statesCreate() can use them while it writes slots 4-7 because the two ranges do not overlap.
std::vector<const AllyData*> MonsterGene::materials() const {
    std::vector<const AllyData*> out;
    for (int i = 0; i < 4; ++i)
        if (monster[static_cast<size_t>(i)].ID > 0) out.push_back(&monster[static_cast<size_t>(i)]);
    return out;
}

void MonsterGene::partyUpdate() {
    for (int i = 0; i < 4; ++i) {
        setImage(buttons.Button[static_cast<size_t>(i)], picture(monster[static_cast<size_t>(i)]));
        setTint(buttons.Button[static_cast<size_t>(i)], i == selectMon ? kPicked : kWhite);
    }
}

void MonsterGene::boxUpdate(int page) {
    for (int c = 0; c < BoxRules::kCellsPerPage; ++c) {
        const int i = BoxRules::kCellsPerPage * page + c;
        GameObject* cell = buttons.Button[static_cast<size_t>(c + kFirstBoxCell)];
        const bool inside = static_cast<size_t>(i) < allyDB.size();
        setImage(cell, inside ? picture(allyDB[static_cast<size_t>(i)]) : emptyBox);
        // selectMon counts 0-3 for the material slots and list index plus kFirstBoxCell for the
        // box, so the tint returns to the right cell when its page is shown again.
        setTint(cell, i + kFirstBoxCell == selectMon ? kPicked : kWhite);
    }
    setChildText(boxWin, "Page", std::to_string(pageNow + 1) + " / " + std::to_string(pageMax + 1));
    resultUpdate();
}

void MonsterGene::resultUpdate() {
    std::array<int, 4> ids{};
    for (size_t i = 0; i < 4; ++i) ids[i] = monster[i].ID;
    const std::array<int, 4> offered =
        geneDB ? GeneRules::results(*geneDB, ids, itemNum) : std::array<int, 4>{0, 0, 0, 0};
    // results() also offers the bare materials when no recipe fits, so the recipe is looked up on
    // its own to know whether there is a reaction to name.
    const GeneData* recipe = geneDB ? GeneRules::findRecipe(*geneDB, ids, itemNum) : nullptr;
    reaction_ = recipe ? recipe->Name : std::string();
    setChildText(resultWin, "Reaction", reaction_);
    for (size_t i = 0; i < 4; ++i) {
        // Just the ID is set here, which is all picture() needs; statesCreate() then replaces the
        // whole slot. An offer of 0 leaves the earlier name and stats in place, so a result slot
        // counts as filled by its ID alone.
        monster[4 + i].ID = offered[i];
        setImage(buttons.Button[kFirstResult + i], picture(monster[4 + i]));
        // An offered result's frame glows so the eye finds what the materials make.
        setTint(child(resultWin, "ResultMonster" + std::to_string(i + 1) + "Frame"), offered[i] > 0 ? kOffered : kWhite);
        statesCreate(static_cast<int>(4 + i));
    }
}

void MonsterGene::statesCreate(int num) {
    if (num < 4 || num > 7 || !monDB) return;
    AllyData& slot = monster[static_cast<size_t>(num)];
    if (slot.ID < 1) return;
    // The slot is rebuilt from its species number, so anything else changed in it before is lost.
    // An empty resultList is passed as null, which leaves the new monster's skill list untouched
    // by derive().
    slot = GeneRules::derive(slot.ID, materials(), *monDB, resultList.empty() ? nullptr : &resultList);
}

void MonsterGene::playSE(int i) {
    if (i < 0 || i >= static_cast<int>(SE.size()) || !audioS) return;
    startRoutine(delayedSound(audioS, SE[static_cast<size_t>(i)], 0, 2.0f));
}

// `num` packs three sources: 0-3 are material slots, 4 and up box entries at num - 4, and -14 to
// -11 the results, where -13 + 18 = 5 picks monster[5]. Anything else, such as the -1 from
// start(), blanks the panel.
void MonsterGene::states(int num) {
    const AllyData* a = nullptr;
    bool result = false;
    if (num > 3) {
        const int i = num - 4;
        if (i >= 0 && static_cast<size_t>(i) < allyDB.size()) a = &allyDB[static_cast<size_t>(i)];
    } else if (num >= 0) {
        a = &monster[static_cast<size_t>(num)];
    } else if (num >= -14 && num <= -11) {
        a = &monster[static_cast<size_t>(num + 18)];
        result = true;
    }
    if (!a || a->ID < 1) {
        setText(statesObj[0], "----------");
        setText(statesObj[1], "---\n---\n---\n---\n---");
        for (size_t i = 2; i < 6; ++i) setText(statesObj[i], "");
        for (size_t i = 6; i < 9; ++i) setText(statesObj[i], "---");
        setImage(iconObj, emptyBox);
        return;
    }
    setText(statesObj[0], a->Name);
    setText(statesObj[1], std::to_string(a->Attack) + "\n" + std::to_string(a->Defence) + "\n" +
                              std::to_string(a->Magic) + "\n" + std::to_string(a->MagicDef) + "\n" +
                              std::to_string(a->Speed));
    std::string lists[2];
    // Results list no skills. Otherwise positions from 2 on alternate between the columns: 2 goes
    // to the first, 3 to the second, 4 to the first. A skipped number still uses up its position,
    // so the others keep their column.
    if (!result && skillDB)
        for (size_t p = 2; p < a->Skill.size(); ++p) {
            const int id = a->Skill[p];
            if (id < 0 || static_cast<size_t>(id) >= skillDB->SkillDataList.size()) continue;
            const SkillData& s = skillDB->SkillDataList[static_cast<size_t>(id)];
            lists[p % 2] += s.Chemi ? "<color=#555577>" + s.Name + "</color>\n" : s.Name + "\n";
        }
    setText(statesObj[2], lists[0]);
    setText(statesObj[3], lists[1]);
    const TraitLines traits = traitLines(*a, monDB, charDB);
    setText(statesObj[4], traits.names);
    setText(statesObj[5], traits.ranks);
    setText(statesObj[6], std::to_string(a->Level));
    setText(statesObj[7], std::to_string(a->HP));
    setText(statesObj[8], std::to_string(a->SP));
    setImage(iconObj, picture(*a));
}

// Serves one page of a list: holding on a filled row moves the cursor and shows its detail,
// releasing stores the button number, not the row, in `selection`. `skills` picks the source,
// skillList_ by page or the item slots.
void MonsterGene::handleRows(int first, int last, GameObject* cursor, GameObject* detail, int& selection, bool skills) {
    const Input& input = world().input();
    const bool released = input.pointerReleased();
    if (!released && !input.pointerHeld()) return;
    const Vec2 point = buttons.pointerPoint(input);
    bool placed = false;
    for (int b = first; b <= last; ++b) {
        const int row = b - first;
        // With 13 skills on page 1, rows 0-2 pass as entries 10-12 and row 3 fails at 13 < 13.
        const bool filled = skills ? row + 10 * skillPage_ < static_cast<int>(skillList_.size())
                                   : item[static_cast<size_t>(row)] != nullptr;
        if (!filled || !buttons.buttonRe[static_cast<size_t>(b)].contains(point)) continue;
        if (released) {
            selection = b;
        } else if (GameObject* row0 = buttons.Button[static_cast<size_t>(b)]) {
            if (cursor) cursor->setPosition(row0->position() + Vec3{-5.0f, 3.0f, 0.0f});
            placed = true;
            if (skills && skillDB) {
                const int id = skillList_[static_cast<size_t>(row + 10 * skillPage_)];
                if (id >= 0 && static_cast<size_t>(id) < skillDB->SkillDataList.size())
                    setText(detail, wrapText(skillDB->SkillDataList[static_cast<size_t>(id)].Detail, kDetailColumns));
            } else if (!skills) {
                setText(detail, wrapText(item[static_cast<size_t>(row)]->Detail, kDetailColumns));
            }
        }
    }
    // On release the cursor and text stay as they were; they are cleared just when the pointer is
    // held away from the filled rows.
    if (!placed && !released) {
        if (cursor) cursor->setPosition(ScreenButtons::kCursorParked);
        setText(detail, "");
    }
}

void MonsterGene::update() {
    if (messageFlag) return;
    const Input& input = world().input();
    ScreenButtons::Group g;
    if (mode == 0) {
        g.first = kBack;
        g.last = kItem;
        buttons.handle(input, g, buttonNum);
        const bool released = input.pointerReleased();
        if (!released && !input.pointerHeld()) return;
        const Vec2 point = buttons.pointerPoint(input);
        for (int b = 0; b < kFirstResult + 4; ++b) {
            if (b > kLastCell && b < kFirstResult) continue;
            if (!buttons.buttonRe[static_cast<size_t>(b)].contains(point)) continue;
            // A release is the press; holding previews, and only while nothing is picked. The
            // number is coded for states(): the third result becomes 2 - 14 = -12, which it turns
            // into monster[6], and a box cell gets the page added so that it comes out as list
            // index plus 4.
            if (released)
                buttonNum = b;
            else if (selectMon < 0)
                states(b >= kFirstResult ? b - kFirstResult - 14 : b < 4 ? b : b + BoxRules::kCellsPerPage * pageNow);
            break;
        }
    } else if (mode == 1) {
        g.first = g.last = kNoItem;
        buttons.handle(input, g, itemButtonNum);
        handleRows(kFirstItemRow, kFirstItemRow + 9, itemCursor, itemDetail, itemButtonNum, false);
    } else if (mode == 2) {
        g.first = kConfirm;
        g.last = kCancel;
        buttons.handle(input, g, checkButtonNum);
        // A press during the swirl cuts it short.
        if (skip && (input.pointerHeld() || input.pointerReleased())) {
            // skip is cleared first so that a pointer held over several frames ends the swirl
            // once, and the running routine is stopped before geneFinish() starts so that the two
            // do not overlap.
            skip = false;
            stopRoutine(skipGene);
            startRoutine(geneFinish());
        }
    } else if (mode == 3) {
        g.first = kSkillDecide;
        g.last = kSkillNext;
        buttons.handle(input, g, skillButtonNum);
        handleRows(kFirstSkillRow, kFirstSkillRow + 9, skillCursor, skillDetail, skillButtonNum, true);
    }
}
