/*
 * Runs the shop screen as a conversation between a per-frame update and a chain of routines. main
 * and buy call ButtonPush with a range of button numbers; update tests the pointer against that
 * range and leaves the hit in buttonNum, which lets the routine go on. The stock list only says
 * what is shown: deals change the record that row returns, normally the item table's own, together
 * with myDB.money. start must find the objects before main runs, and leaving the shop lowers the
 * flag the opening script waits on.
 */
#include "shop/Shop.h"

#include <string>

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/GameController.h"
#include "lab/ScreenParts.h"

namespace {
// Built at program start, so scene data can create the component by name and fill in its two
// lists.
const auto registration =
    ComponentType<Shop>("Shop").field("ShopDB", &Shop::ShopDB).field("ItemDB", &Shop::ItemDB);
using namespace ScreenParts;

// Full-width characters a line of the detail box holds.
constexpr int kDetailColumns = 26;

// The position in this table is the button number, so the order must match the constants in Shop
// and ShopRules: "ShopExit" stands at 6 as kExit, "Up10" at 12 as ShopRules::kUp10.
constexpr const char* kButtonNames[Shop::kButtonCount] = {
    "goods0", "goods1", "goods2", "goods3", "goods4", "goods5", "ShopExit", "ShopRight",
    "ShopLeft", "Buy", "NotBuy", "Up1", "Up10", "Down1", "Down10"};
}  // namespace

// Only the two lists carry over. Object pointers, page and wait state begin at their defaults, and
// the copy finds its own objects in start.
Shop::Shop(const Shop& other) : Component(other), ShopDB(other.ShopDB), ItemDB(other.ItemDB) {}

void Shop::start() {
    // A blank first row marks a selling shop. This has to be read before main runs, since
    // shopReset then fills the same list with the player's goods.
    shopType = ShopDB && !ShopDB->ItemDataList.empty() && ShopDB->ItemDataList[0].Name.empty();
    findObjects();
    if (shopType) setText(buyText, "売る");
    setChildText(find(*this, "ShopName"), "Text", ShopDB ? ShopDB->ShopName : std::string());
    setText(detailText, "");
    setText(possessText, "");
    // Gives 0 for a selling shop, whose rows are counted by shopReset once main starts.
    shopCount = ShopDB ? ShopRules::leadingRows(*ShopDB) : 0;
    se(kSoundOpen);
    show(buyWin, false);
    startRoutine(main());
}

// A missing button is reported but its slot stays null, and the code that uses it has to cope with
// that.
void Shop::findObjects() {
    buttons.Button.assign(kButtonCount, nullptr);
    for (int k = 0; k < kButtonCount; ++k) {
        buttons.Button[static_cast<size_t>(k)] = find(*this, kButtonNames[k]);
        if (!buttons.Button[static_cast<size_t>(k)]) contentError(std::string("the shop has no \"") + kButtonNames[k] + "\"");
    }
    for (int k = 0; k <= kLastRow; ++k) {
        // The button object itself carries the item's name, so update can tell an empty row by its
        // text.
        text[static_cast<size_t>(k)] = buttons.Button[static_cast<size_t>(k)];
        moneyText[static_cast<size_t>(k)] = child(buttons.Button[static_cast<size_t>(k)], "money");
    }
    for (int k = kExit; k < kButtonCount; ++k) {
        GameObject* b = buttons.Button[static_cast<size_t>(k)];
        // Images are kept only from kExit on, so the index is shifted by 6: exit sits at 0 and
        // "Down10", button 14, at 8, the last of the nine places.
        buttonIm[static_cast<size_t>(k - kExit)] = b ? b->getComponent<Image>() : nullptr;
    }
    buyText = child(buttons.Button[kBuy], "Text");
    buyWin = find(*this, "ItemBuy");
    buyCount = child(buyWin, "Count");
    sumMoney = child(buyWin, "sumMoney");
    GameObject* detail = find(*this, "ItemDetail");
    detailText = child(detail, "Text");
    possessText = child(detail, "Possess");
    money = child(find(*this, "PossessMoney"), "Possess");
    cursor = find(*this, "ShopCursor");
    if (GameObject* g = world().find("GameController")) gameCon = g->getComponent<GameController>();
    buttons.settings().kind = ButtonRectKind::CanvasLocal;
    buttons.settings().canvas = find(*this, "Canvas");
    // The count window starts hidden; its rectangles are measured all the same.
    buttons.computeRects();
}

void Shop::se(int n) {
    if (gameCon) gameCon->SE(n);
}

// Bounded by shopCount rather than the list's length, so blank rows give nullptr. The pointer may
// lead into the item table, and what buy writes through it is then held at once.
ItemData* Shop::row(int index) {
    if (!ShopDB || index < 0 || index >= shopCount) return nullptr;
    return ShopRules::record(*ShopDB, ItemDB, index);
}

void Shop::showPageButtons() {
    // Seven rows are the first count that does not fit on one page of six.
    show(buttons.Button[kRight], shopCount >= 7);
    show(buttons.Button[kLeft], shopCount >= 7);
}

void Shop::reload() {
    setText(money, std::to_string(myDB.money) + "G");
    // Rows past the end are written as empty text, not left alone; that clears the previous page
    // and also makes update ignore them. With 8 rows, page 1 shows rows 6 and 7 and four blanks.
    for (int i = 0; i <= kLastRow; ++i) {
        const ItemData* item = row(i + ShopRules::kRowsPerPage * page);
        setText(text[static_cast<size_t>(i)], item ? item->Name : "");
        setText(moneyText[static_cast<size_t>(i)], item ? std::to_string(ShopRules::unitPrice(*item, shopType)) + "G" : "");
    }
    // The last page is rounded up: 12 rows give 11 / 6 + 1 = 2, and 13 rows give 12 / 6 + 1 = 3.
    setChildText(find(*this, "PageText"), "Text",
                 shopCount >= 7 ? std::to_string(page + 1) + " / " + std::to_string((shopCount - 1) / 6 + 1) : "");
}

void Shop::shopReset() {
    if (!ShopDB || !ItemDB) return;
    shopCount = ShopRules::rebuildSellingList(*ShopDB, *ItemDB);
    // Selling out an item can empty the page being shown: on page 1 with 6 rows left, 6 >= 6 holds
    // and the view returns to page 0.
    if (page * ShopRules::kRowsPerPage >= shopCount)
        page = 0;
    else if (page < 0)
        page = (shopCount - 1) / ShopRules::kRowsPerPage;
}

// The range is also the switch for update, which does nothing while it is -1. The old number is
// cleared first so that an earlier press cannot answer this wait.
Routine Shop::ButtonPush(int s, int f) {
    buttonS = s;
    buttonF = f;
    buttonNum = -1;
    while (buttonNum < s || buttonNum > f) co_await nextFrame();
    buttonS = -1;
    buttonF = -1;
}

Routine Shop::main() {
    showPageButtons();
    if (shopType) {
        shopReset();
        showPageButtons();
    }
    reload();
    // No range is set yet, so presses in these ten frames, such as the one that opened the shop,
    // are ignored.
    co_await frames(10);
    while (!closed_) {
        co_await ButtonPush(0, kLeft);
        // Copied because buy waits on buttons of its own and overwrites buttonNum.
        const int b = buttonNum;
        if (b == kRight || b == kLeft) {
            if (shopCount < 7) continue;
            se(kSoundTurn);
            page = ShopRules::turnPage(page, b == kRight ? 1 : -1, shopCount);
            reload();
        } else if (b <= kLastRow) {
            se(kSoundRow);
            // The list takes no input until the count window has closed. Button 2 on page 1 means
            // row 2 + 6 = 8.
            co_await buy(b + ShopRules::kRowsPerPage * page);
        } else if (b == kExit) {
            se(kSoundBack);
            SysDB.shopFlag = false;
            SysDB.menueFlag = false;
            // The map becomes active again before the shop's scene goes.
            if (Scene* map = world().scenes().getSceneByName(SysDB.sceneName)) world().scenes().setActiveScene(map);
            world().scenes().unloadSceneAsync(gameObject().scene());
            // Unloading is asynchronous, so this component may live on for a while; the flag keeps
            // the loop from asking for another button.
            closed_ = true;
        }
    }
}

// Hands back through possible whether the shown count can be dealt, so the red label and buy's
// decision rest on the same test.
void Shop::redrawCount(const ItemData& item, const ShopRules::Count& count, bool& possible) {
    setText(buyCount, std::to_string(count.tens) + " " + std::to_string(count.ones));
    possible = ShopRules::dealPossible(item, count.value(), shopType, myDB.money);
    setText(sumMoney, std::to_string(ShopRules::total(item, count.value(), shopType)) + "G");
    setTextColor(buyText, possible ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{1.0f, 0.4f, 0.4f, 1.0f});
}

Routine Shop::buy(int num) {
    ItemData* item = row(num);
    if (!item) co_return;
    ShopRules::Count count;
    show(buyWin, true);
    setText(detailText, wrapText(item->Detail, kDetailColumns));
    setText(possessText, std::to_string(item->Possess));
    setChildText(buyWin, "TextName", item->Name + (shopType ? "  いくつ売りますか？" : "  いくつ買いますか？"));
    setChildText(buyWin, "Money", std::to_string(ShopRules::unitPrice(*item, shopType)) + "G");
    bool possible = false;
    while (true) {
        redrawCount(*item, count, possible);
        // Only buttons 9 to 14 answer here, which keeps rows, paging and exit dead while the count
        // window is open.
        co_await ButtonPush(kBuy, ShopRules::kDown10);
        const int b = buttonNum;
        if (b >= ShopRules::kUp1) {
            se(kSoundTurn);
            count.press(b);
        } else if (b == kNotBuy) {
            se(kSoundBack);
            show(buyWin, false);
            // Neither goods nor money have been touched before this point, so cancelling needs no
            // undoing.
            co_return;
        } else if (!possible) {
            // A refused deal leaves the window open with its count, so the player can lower it and
            // try again.
            se(kSoundBack);
        } else {
            se(kSoundDeal);
            const int sum = ShopRules::total(*item, count.value(), shopType);
            if (shopType) {
                item->Possess -= count.value();
                myDB.money += sum;
                // The sale may have used up the last of an item, so the list is rebuilt before
                // reload draws it. The item pointer is not used after this.
                shopReset();
            } else {
                item->Possess += count.value();
                myDB.money -= sum;
            }
            show(buyWin, false);
            setText(detailText, "");
            setText(possessText, "");
            reload();
            co_return;
        }
    }
}

void Shop::update() {
    if (buttonS < 0 || buttonF < 0) return;
    const Input& input = world().input();
    const bool released = input.pointerReleased();
    getmouse = input.pointerHeld();
    if (!released && !getmouse) return;
    const Vec2 point = buttons.pointerPoint(input);
    mousePos = point;
    cursorFlag = false;
    // Holding the pointer previews a button and letting go picks it. The first button hit on
    // release ends the search.
    for (int i = buttonS; i <= buttonF && i < kButtonCount; ++i) {
        GameObject* b = buttons.Button[static_cast<size_t>(i)];
        Image* image = i >= kExit ? buttonIm[static_cast<size_t>(i - kExit)] : nullptr;
        if (i <= kLastRow) {
            const GameObject* name = text[static_cast<size_t>(i)];
            const Text* t = name ? name->getComponent<Text>() : nullptr;
            if (!t || t->text.empty()) continue;
        }
        if (b && !b->activeInHierarchy()) continue;  // hidden page buttons
        const bool inside = buttons.buttonRe[static_cast<size_t>(i)].contains(point);
        if (inside && released) {
            if (image) image->color = kPicked;
            buttonNum = i;
            break;
        }
        if (inside) {
            if (i <= kLastRow) {
                if (cursor && b) cursor->setPosition(b->position());
                cursorFlag = true;
                if (const ItemData* item = row(i + ShopRules::kRowsPerPage * page)) {
                    setText(detailText, wrapText(item->Detail, kDetailColumns));
                    setText(possessText, std::to_string(item->Possess));
                }
            } else if (image) {
                // White marks the button under a held pointer; those elsewhere in the range get
                // kPicked, and so does a button once it is released.
                image->color = kWhite;
            }
        } else if (image) {
            image->color = kPicked;
        }
    }
    if (!cursorFlag) {
        if (cursor) cursor->setPosition(ScreenButtons::kCursorParked);
        // Only while the list is waiting: in the count window the range ends at 14, and the
        // description of the item being dealt must stay.
        if (buttonF <= kLeft) {
            setText(detailText, "");
            setText(possessText, "");
        }
    }
}
