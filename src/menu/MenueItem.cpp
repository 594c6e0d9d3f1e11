/*
 * Runs the item list of the field menu. The item() routine gathers the held items, draws ten rows
 * from itemStart and turns presses into paging, closing or using an item. An item without a target
 * goes straight to itemUsing(); the others hand over to Monster() through mode, itemUse and
 * itemNumber, and the party row chosen there leads back to itemUsing(). That routine answers
 * through flags the loops poll: itemReset asks item() for a redraw, itemBreak asks Monster() to
 * close the target window.
 */
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"
#include "menu/MenueController.h"
#include "menu/MenueScene.h"

namespace {
constexpr Color kGreyed{0.5f, 0.5f, 0.6f, 1.0f};
constexpr int kTypeNoTarget = -1, kTypeEquipment = -2;
}  // namespace

void MenueController::drawItemRows(int itemCount) {
    // A press made against the old rows must not be applied to the new ones.
    skillButtonNum = -1;
    for (int i = 0; i < 10; ++i) {
        GameObject* row = Button[static_cast<size_t>(kRowFirst + i)];
        Text* name = textOf(row);
        Text* sp = textOf(findUnder(row, "SP"));
        const int p = itemStart + i;
        const ::ItemData* it = nullptr;
        // itemList holds 0 past the held items, and 0 is a usable item index, so without the p <=
        // itemCount test the spare rows would show item 0.
        if (p < static_cast<int>(itemList.size()) && p <= itemCount && ItemData) {
            const int x = itemList[static_cast<size_t>(p)];
            if (x >= 0 && x < static_cast<int>(ItemData->ItemDataList.size())) it = &ItemData->ItemDataList[static_cast<size_t>(x)];
        }
        const Color colour = it && it->Map ? Color::white() : kGreyed;
        if (name) {
            name->text = it ? it->Name : "";
            name->color = colour;
        }
        if (sp) {
            sp->text = it ? "x" + std::to_string(it->Possess) : "";
            sp->color = colour;
        }
    }
}

Routine MenueController::item() {
    itemStart = 0;
    itemFlag = true;
    // Index of the last held entry, not a count: 12 items give 11 and an empty bag gives -1.
    int itemCount = -1;
    auto rebuild = [&] {
        itemList.fill(0);
        const std::vector<int> held = ItemData ? heldItems(*ItemData, itemList.size()) : std::vector<int>{};
        for (size_t i = 0; i < held.size(); ++i) itemList[i] = held[i];
        itemCount = static_cast<int>(held.size()) - 1;
        // Using up the sole item of a later page steps back one page: itemStart 10 with ten items
        // left has itemCount 9, so itemStart becomes 0.
        if (itemCount < itemStart) itemStart = std::max(0, itemStart - 10);
        itemReset = false;
        drawItemRows(itemCount);
        setShown(Button[kListPrev], itemCount + 1 > 10);
        setShown(Button[kListNext], itemCount + 1 > 10);
    };
    rebuild();
    while (true) {
        if (mode != kModeList || skillButtonNum == -1) {
            // Served while another mode has the input too, so the counts are current when the list
            // is shown again.
            if (itemReset) rebuild();
            co_await nextFrame();
            continue;
        }
        const int b = std::exchange(skillButtonNum, -1);
        if (b == kListPrev || b == kListNext) {
            if (itemCount + 1 > 10) {
                playSE(kSoundPage);
                itemStart = b == kListNext ? listPageForward(itemStart, itemCount) : listPageBack(itemStart, itemCount);
                rebuild();
            }
        } else if (b == kListBack) {
            playSE(kSoundBack);
            setShown(skillWin, false);
            setShown(monsterWin, false);
            mode = kModeMain;
            itemFlag = false;
            co_return;
        } else if (b >= kRowFirst && b <= kRowLast) {
            const int p = itemStart + b - kRowFirst;
            if (p <= itemCount && p < static_cast<int>(itemList.size()) && ItemData) {
                const int x = itemList[static_cast<size_t>(p)];
                const ::ItemData& it = ItemData->ItemDataList[static_cast<size_t>(x)];
                if (!it.Map || it.Possess < 1) {
                    playSE(kSoundBack);
                } else if (it.Type == kTypeNoTarget) {
                    // itemUsing() raises itemReset, which brings a further redraw if the use ends
                    // after this one, for instance once its message is dismissed.
                    startRoutine(itemUsing(0, x));
                    rebuild();
                } else {
                    playSE(kSoundConfirm);
                    // This loop now idles until Monster() sets kModeList again.
                    mode = kModeMonster;
                    itemUse = true;
                    setShown(skillWin, false);
                    setShown(monsterWin, true);
                    itemNumber = x;
                    openMonsterWindow();
                }
            }
        }
        co_await nextFrame();
    }
}

Routine MenueController::itemUsing(int targetNum, int itemNum) {
    if (!ItemData || itemNum < 0 || itemNum >= static_cast<int>(ItemData->ItemDataList.size())) co_return;
    ::ItemData& it = ItemData->ItemDataList[static_cast<size_t>(itemNum)];
    if (it.Possess <= 0) {
        playSE(kSoundBack);
        co_return;
    }
    if (it.Type == kTypeEquipment) {
        playSE(kSoundEquip);
        equip(targetNum, itemNum);
        itemBreak = true;
    } else {
        const FieldUse use = useFieldItem(slots(), targetNum, itemNum, *ItemData);
        // useFieldItem() leaves the sound at -1 for an item it has no case for.
        if (use.sound >= 0) playSE(use.sound);
        if (!use.message.empty()) co_await messageShow(use.message);
    }
    for (int k = 0; k < 4; ++k) HPSPcontroll(k);
    skillReset = true;
    // The list shows counts; redraw it once this use has taken its unit.
    itemReset = true;
    // Only a target choice has a window to close; a list use that empties
    // the bag just drops the row.
    if (it.Possess <= 0 && itemUse) itemBreak = true;
    co_await nextFrame();
}

void MenueController::equip(int target, int itemIndex) {
    // The :: is needed: inside the class the member equip hides the free function of that name.
    if (::AllyData* a = allyInSlot(target); a && ItemData) ::equip(*a, *ItemData, itemIndex);
}
