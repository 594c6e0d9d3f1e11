// Story commands: flags, items and money, monsters, destinations, the screens
// a script opens (shop, box, lab) and scripted battles.
#include <array>
#include <vector>

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "field/EventExist.h"
#include "field/GameController.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

namespace {
using ScriptText::number;

// Registry numbers here count from 1. FileRegister takes 1 off to index RegistFlag, so the 35 in
// group 0 marks flag 34. Groups may differ in length, as the last one does.
const std::array<std::vector<int>, 6> kFileGroups = {{
    {35, 42, 34, 79, 113, 126, 136, 138, 139, 141, 142},
    {143, 144, 145, 52, 146, 156, 157, 158, 159, 80, 160},
    {84, 85, 86, 87, 89, 90, 91, 92, 95, 97, 102},
    {103, 106, 107, 108, 109, 111, 112, 116, 117, 118, 119},
    {120, 122, 123, 124, 125, 128, 130, 131, 132, 133, 153},
    {154, 5, 6, 7, 17, 31, 44, 55, 76, 78, 82, 83},
}};

// The box, the lab and the shop open over the map and give it back when closed.
void openScreen(World& world, const char* path) {
    // Shop::main clears this flag again when its screen closes.
    SysDB.menueFlag = true;
    // The name has to be taken before the new scene loads, while the map is still the active one;
    // Shop::main looks the map up by it on closing and makes it active again. With no active scene
    // the earlier name stays.
    if (Scene* active = world.scenes().activeScene()) SysDB.sceneName = active->name();
    world.scenes().loadScene(path, LoadSceneMode::Additive);
}

void setText(GameObject& o, const std::string& text) {
    if (auto* t = o.getComponent<Text>()) t->text = text;
}
}  // namespace

// Without an EventExist the command does nothing beyond hiding the window. A field that is not a
// number reads as 0 and so addresses event 0.
Routine ScriptRun::Event(const Fields& f) {
    window_.hide();
    if (EventExist* own = flags()) own->changeEvent(number(f[1]));
    co_return;
}

Routine ScriptRun::Treasure(const Fields& f) {
    window_.hide();
    if (EventExist* own = flags()) own->changeTreasure(number(f[1]));
    co_return;
}

// Field 1 names what is given, field 2 how many, and field 3 shows a notice when it is 1. The
// goods are booked first and the notice comes last, so a missing canvas, player or effect costs
// only the popup, not the reward.
Routine ScriptRun::Item(const Fields& f) {
    const int count = number(f[2]);
    std::string notice;
    if (f[1] == "お金") {
        myDB.money += count;
        notice = std::to_string(count) + "G";
    } else {
        ItemData* item = nullptr;
        if (gameCon_ && gameCon_->itemData) {
            auto& items = gameCon_->itemData->ItemDataList;
            // A field that parses as a number is an index from 0 into the item table, and is not
            // tried as a name even when it is out of range. Other text is compared with the names,
            // and the first match wins.
            if (auto index = ScriptText::toInt(f[1])) {
                if (*index >= 0 && static_cast<size_t>(*index) < items.size()) item = &items[static_cast<size_t>(*index)];
            } else {
                for (auto& candidate : items)
                    if (candidate.Name == f[1]) {
                        item = &candidate;
                        break;
                    }
            }
        }
        // Nothing has been added at this point, so an unknown item ends the command with no change
        // to what the player holds.
        if (!item) {
            contentError("script of " + self()->name() + ": no item \"" + f[1] + "\"");
            co_return;
        }
        item->Possess += count;
        notice = item->Name + " x" + std::to_string(count);
    }
    if (number(f[3]) != 1 || !gameCon_ || gameCon_->effect.empty() || !gameCon_->effect[0]) co_return;
    GameObject* canvas = find("Canvas");
    GameObject* p = player();
    if (!canvas || !p) co_return;
    // Rewards given one after another (a chest's two) would pop up on the same
    // spot: the newest notice takes the place of any still showing.
    const std::string copyName = gameCon_->effect[0]->name() + "(Clone)";
    for (auto& shown : canvas->children())
        if (shown->name() == copyName && !shown->destroyPending()) {
            // Hiding comes on top of destroying because a destroyed object can linger as pending;
            // switched off, it cannot show under the new notice.
            shown->setActive(false);
            world_.destroy(shown.get());
        }
    GameObject* popup = world_.instantiate(*gameCon_->effect[0], canvas);
    if (GameObject* cam = camera(); cam && cam->getComponent<Camera>()) {
        // The popup hangs under the canvas, so a world point half a unit above the player is
        // turned into screen coordinates and its depth dropped. Without a camera the popup stays
        // where it was created.
        const Vec3 at = cam->getComponent<Camera>()->worldToScreenPoint(p->position() + Vec3{0.0f, 0.5f, 0.0f});
        popup->setPosition({at.x, at.y, 0.0f});
    }
    setText(*popup, notice);
    // The text goes to the popup and to its "Damage" child alike; setText passes over whichever of
    // them has no Text.
    if (GameObject* damage = popup->findChild("Damage")) setText(*damage, notice);
    popup->setLocalScale(popup->localScale() * 0.7f);
    gameCon_->SE(7);
}

// Plays the sound, puts the sparkle on the player and refills the party. Each part depends on its
// own data being there, but the one-second wait at the end runs in every case, so the script's
// timing does not change.
Routine ScriptRun::Heal(const Fields&) {
    if (gameCon_) {
        gameCon_->SE(11);
        GameObject* p = player();
        if (p && gameCon_->effect.size() > 1 && gameCon_->effect[1]) {
            GameObject* sparkle = world_.instantiate(*gameCon_->effect[1]);
            sparkle->setPosition(p->position() + Vec3{0.0f, 0.3f, 0.0f});
            if (auto* sprite = sparkle->getComponent<SpriteRenderer>()) sprite->sortingOrder = 11;
            sparkle->setLocalScale(sparkle->localScale() * 1.5f);
        }
        if (gameCon_->allyData) {
            auto& allies = gameCon_->allyData->AllyDataList;
            // Party entries are indices into the ally list. Negative ones and ones past the end
            // are skipped: with 10 allies, -1 and 10 are passed over while 9 is healed.
            for (int s : myDB.party) {
                if (s < 0 || static_cast<size_t>(s) >= allies.size()) continue;
                allies[static_cast<size_t>(s)].NowHP = allies[static_cast<size_t>(s)].HP;
                allies[static_cast<size_t>(s)].NowSP = allies[static_cast<size_t>(s)].SP;
            }
        }
    }
    co_await seconds(1.0);
}

Routine ScriptRun::MonsterGet(const Fields& f) {
    if (gameCon_) gameCon_->addMonster(number(f[1]), number(f[2]), 0);
    co_return;
}

// Flags are only ever set here, so running the same group twice changes nothing more. A group
// outside the table is ignored without a message, and so are ids beyond the end of RegistFlag.
Routine ScriptRun::FileRegister(const Fields& f) {
    const int group = number(f[1]);
    if (!gameCon_ || !gameCon_->monster || group < 0 || group >= static_cast<int>(kFileGroups.size())) co_return;
    auto& regist = gameCon_->monster->RegistFlag;
    for (int id : kFileGroups[static_cast<size_t>(group)])
        if (id - 1 >= 0 && static_cast<size_t>(id - 1) < regist.size()) regist[static_cast<size_t>(id - 1)] = true;
}

Routine ScriptRun::JumpResister(const Fields& f) {
    if (!gameCon_) co_return;
    // With 1 in field 2 the script stands still until the controller's routine has finished; with
    // any other value the call is made and the script moves straight on.
    if (number(f[2]) == 1)
        co_await gameCon_->jumpResister(number(f[1]));
    else
        gameCon_->jumpRes(number(f[1]));
}

// Field 1 is the shop's name and the fields from 2 on are the goods. With no goods the first row
// stays blank, which Shop::start takes as the sign of a shop that buys from the player.
Routine ScriptRun::Shop(const Fields& f) {
    if (!gameCon_ || !gameCon_->shopData) {
        contentError("script of " + self()->name() + ": no shop list to fill");
        co_return;
    }
    auto& list = gameCon_->shopData->ItemDataList;
    auto& records = gameCon_->shopData->tableIndex;
    // The list is shared by all shops and keeps its length, so every row is blanked first;
    // otherwise goods from the previous shop would remain behind a shorter list.
    for (auto& entry : list) entry = ItemData{};
    // -1 means the row has no table record. Keeping one entry per row lets ShopRules::record look
    // up both lists with the same index.
    records.assign(list.size(), -1);
    for (size_t field = 2; field < f.size(); ++field) {
        // Field 2 fills row 0, field 3 row 1 and so on; goods beyond the list's length are
        // dropped.
        const size_t at = field - 2;
        if (at >= list.size()) break;
        if (f[field].empty()) break;  // an empty field ends the list; its place stays empty
        if (!gameCon_->itemData) continue;
        const auto& table = gameCon_->itemData->ItemDataList;
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].Name == f[field]) {
                // The row names the table's record: a purchase adds to what the player holds.
                list[at] = table[i];
                records[at] = static_cast<int>(i);
                break;
            }
    }
    gameCon_->shopData->ShopName = f[1];
    // Raised before the screen opens, because the wait below ends as soon as the flag is down.
    // Shop::main lowers it when the player leaves.
    SysDB.shopFlag = true;
    openScreen(world_, "Scenes/Shop");
    co_await until([] { return !SysDB.shopFlag; });
}

// Unlike Shop, this does not wait for the screen to close: the command is over once the load has
// been requested.
Routine ScriptRun::MonsterBank(const Fields&) {
    openScreen(world_, "Scenes/MonsterBank");
    co_return;
}

Routine ScriptRun::MonsterGene(const Fields&) {
    openScreen(world_, "Scenes/MonsterGene");
    co_return;
}

Routine ScriptRun::BattleStart(const Fields& f) {
    if (!gameCon_) {
        contentError("script of " + self()->name() + ": BattleStart needs the field controller");
        co_return;
    }
    // A negative number means no sound here, yet the value is still handed on in SysDB.SE below.
    if (const int sound = number(f[2]); sound >= 0) gameCon_->SE(sound);
    SysDB.SE = number(f[2]);
    SysDB.BGM = number(f[3]);
    SysDB.Back = number(f[4]);
    SysDB.Enemy = number(f[5]);
    SysDB.Battle = f.size() > 6 ? number(f[6]) : 0;
    // Must be cleared before the battle loads: a result left from an earlier fight would end the
    // wait below at once.
    SysDB.BattleResult = 0;
    gameCon_->sceneLoad(f[1]);
    co_await until([] { return SysDB.BattleResult >= 1; });
    // The battle let go of the event flag; the run goes on, so it holds the field
    // again: a Z that reads the lines after the fight must not also start a new
    // talk (the same fight again) or let the player walk off mid-conversation.
    if (!SysDB.eventFlag) {
        SysDB.eventFlag = true;
        // Remembers that this run took the flag itself; it is not set when the flag was still up
        // after the battle.
        heldAfterBattle_ = true;
    }
    co_await seconds(0.5);
}

Routine ScriptRun::MapName(const Fields& f) {
    if (!gameCon_) co_return;
    // Text that is not a number also reads as 0 and lands in this branch.
    if (number(f[1]) == 0)
        gameCon_->mapName();
    else
        gameCon_->mapDelete();
}
