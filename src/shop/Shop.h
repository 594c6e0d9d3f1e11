#pragma once

#include <array>
#include <vector>

#include "data/ItemDatas.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "shop/ShopRules.h"
#include "ui/ScreenButtons.h"

class GameController;
class Image;
class Text;

// The shop over the map: six stock rows a page, a count window with a digit
// button each way for ones and tens, and the deal. The stock list comes from
// the script that opened the shop; its rows are the item table's own records,
// so what is bought or sold is held at once (and saved with the game).
class Shop : public Component {
public:
    // Button numbers.
    static constexpr int kLastRow = 5, kExit = 6, kRight = 7, kLeft = 8, kBuy = 9, kNotBuy = 10;
    static constexpr int kButtonCount = 15;
    // Field sounds.
    static constexpr int kSoundOpen = 2, kSoundBack = 3, kSoundRow = 4, kSoundTurn = 5, kSoundDeal = 20;

    Shop() = default;
    Shop(const Shop& other);

    // Editor-set: the stock list and the item table.
    ItemDatas* ShopDB = nullptr;
    ItemDatas* ItemDB = nullptr;

    int buttonNum = -1;
    int buttonS = -1;
    int buttonF = -1;
    int page = 0;
    int shopCount = 0;
    ScreenButtons buttons;
    std::array<Image*, 9> buttonIm{};
    std::array<GameObject*, 6> text{};
    std::array<GameObject*, 6> moneyText{};
    GameObject* detailText = nullptr;
    GameObject* possessText = nullptr;
    GameObject* money = nullptr;
    GameObject* buyCount = nullptr;
    GameObject* sumMoney = nullptr;
    GameObject* buyText = nullptr;
    Vec2 mousePos;
    GameObject* cursor = nullptr;
    GameController* gameCon = nullptr;
    GameObject* buyWin = nullptr;
    bool cursorFlag = false;
    bool getmouse = false;
    bool shopType = false;

    Routine main();
    Routine buy(int num);
    Routine ButtonPush(int s, int f);
    void reload();
    void shopReset();

protected:
    void start() override;
    void update() override;

private:
    void findObjects();
    void showPageButtons();
    void se(int n);
    ItemData* row(int index);
    void redrawCount(const ItemData& item, const ShopRules::Count& count, bool& possible);

    bool closed_ = false;
};
