#pragma once

#include <array>
#include <vector>

#include "data/AllyDatas.h"
#include "data/CharaDatas.h"
#include "data/ItemDatas.h"
#include "data/MonsterStates.h"
#include "engine/audio/AudioClipField.h"
#include "engine/object/Component.h"
#include "ui/ScreenButtons.h"

class AudioSource;
class GameController;
class Sprite;

// The monster box: the four party slots over pages of 20 box cells. Pressing a
// monster picks it, pressing any cell then swaps the two; leaving closes the
// box's gaps. It works on the owned-monster list itself, so every swap holds
// at once (and is saved with the game).
class MonsterBank : public Component {
public:
    // Button slots.
    static constexpr int kFirstBoxCell = 4, kLastCell = 23, kBack = 24, kUp = 25, kDown = 26;
    static constexpr int kButtonCount = 27;
    // Sound slots of `SE`.
    static constexpr int kSoundPage = 1, kSoundPick = 2, kSoundRefuse = 3;

    MonsterBank() = default;
    MonsterBank(const MonsterBank& other);

    // Editor-set.
    MonsterStates* monDB = nullptr;
    AllyDatas* allDB = nullptr;
    ItemDatas* itemDB = nullptr;
    CharaDatas* charDB = nullptr;
    Sprite* emptyBox = nullptr;
    std::vector<AudioClipPtr> SE;

    int buttonNum = -1;
    int mode = 0;
    int pageNow = 0;
    int pageMax = 0;
    int selectMon = -1;
    int selectPre = -1;
    GameObject* partyWin = nullptr;
    GameObject* boxWin = nullptr;
    GameObject* statesWin = nullptr;
    GameController* gameCon = nullptr;
    GameObject* iconObj = nullptr;
    std::array<GameObject*, 10> statesObj{};
    ScreenButtons buttons;
    AudioSource* audioS = nullptr;

    Routine main();
    void partyUpdate();
    void boxUpdate(int page);
    void states(int num);
    void playSE(int i);

protected:
    void start() override;
    void update() override;

private:
    void findObjects();
    void findButtons();
    void pressCell(int b);
    void leave();
    void showPageNumber();
    int listIndexOf(int button) const;
    AllyData* entry(int index);
    Sprite* cellPicture(int index);

    bool left_ = false;
};
