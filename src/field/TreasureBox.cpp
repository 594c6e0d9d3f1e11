/*
 * Runs a chest from its stored treasure flag to its opening animation. awake finds the flag table
 * and sets boxflag and the picture from it; after that boxflag alone decides whether rewards are
 * given or the chest can open. ItemRegister has to run before Open finishes, because rewardLines
 * returns nothing once boxflag is set.
 */
#include "field/TreasureBox.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "field/EventExist.h"
#include "field/GameController.h"

namespace {
const auto registration = ComponentType<TreasureBox>("TreasureBox")
                              .field("FlagNumber", &TreasureBox::FlagNumber)
                              .field("boxSprite", &TreasureBox::boxSprite)
                              .field("ItemName", &TreasureBox::ItemName)
                              .field("ItemCount", &TreasureBox::ItemCount);

const std::string kMoney = "お金";
constexpr size_t kOpenPicture = 3;
}  // namespace

void TreasureBox::awake() {
    spriteRen = gameObject().getComponent<SpriteRenderer>();
    // The table held by an EventExist on the same object takes precedence over the shared service.
    if (auto* exist = gameObject().getComponent<EventExist>()) flagDB = exist->flag;
    if (!flagDB) flagDB = world().services().find<FlagDatas>("FlagDatas");
    if (GameObject* o = world().find("GameController")) gameCon = o->getComponent<GameController>();
    if (FlagNumber < 0) contentError("TreasureBox on \"" + gameObject().name() + "\" names no treasure flag");
    else if (!treasureSlot())
        contentError("TreasureBox on \"" + gameObject().name() + "\": treasure flag " + std::to_string(FlagNumber) +
                     " is not in the flag table");
    if (ItemName.size() != ItemCount.size())
        contentError("TreasureBox on \"" + gameObject().name() + "\": " + std::to_string(ItemName.size()) +
                     " reward names but " + std::to_string(ItemCount.size()) + " counts");
    const int* value = treasureSlot();
    boxflag = value && *value > 0;
    show(boxflag ? kOpenPicture : 0);
}

// Null stands for no table, a negative number or one past the end, so callers test the pointer
// instead of repeating the range checks.
int* TreasureBox::treasureSlot() const {
    if (!flagDB || FlagNumber < 0 || static_cast<size_t>(FlagNumber) >= flagDB->Treasure.size()) return nullptr;
    return &flagDB->Treasure[static_cast<size_t>(FlagNumber)];
}

void TreasureBox::show(size_t picture) {
    if (spriteRen && picture < boxSprite.size()) spriteRen->sprite = boxSprite[picture];
}

std::vector<std::string> TreasureBox::rewardLines() const {
    std::vector<std::string> lines;
    if (boxflag) return lines;
    // Names and counts are paired by index, so the shorter list sets the limit: three names with
    // two counts give two rewards.
    const size_t n = std::min({ItemName.size(), ItemCount.size(), kMaxRewards});
    for (size_t j = 0; j < n; ++j) {
        const std::string count = std::to_string(ItemCount[j]);
        // Money with count 100 gives "Item:お金:100:1" and then "Info:100Gを手に入れた！".
        lines.push_back("Item:" + ItemName[j] + ":" + count + ":1");
        if (ItemName[j] == kMoney)
            lines.push_back("Info:" + count + "Gを手に入れた！");
        else
            lines.push_back("Info:" + ItemName[j] + "を" + count + "個手に入れた！");
    }
    return lines;
}

void TreasureBox::ItemRegister(std::vector<std::string>& commandArray, size_t k) const {
    if (boxflag || k >= commandArray.size()) return;
    commandArray.resize(k + 1);
    for (auto& line : rewardLines()) commandArray.push_back(std::move(line));
}

Routine TreasureBox::Open() {
    if (boxflag) {
        co_await nextFrame();
        co_return;
    }
    if (gameCon) gameCon->SE(kOpenSound);
    // Four pictures at five frames each take 20 frames, the first being the closed chest again.
    for (size_t picture = 0; picture <= kOpenPicture; ++picture) {
        show(picture);
        co_await frames(kFramesPerPicture);
    }
    boxflag = true;
    // The flag is written only after the animation, and the slot is looked up anew rather than
    // kept across the waits.
    if (int* value = treasureSlot()) *value = 1;
    co_await nextFrame();
}
