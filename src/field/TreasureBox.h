#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/FlagDatas.h"
#include "engine/object/Component.h"

class GameController;
class Sprite;
class SpriteRenderer;

// A chest that opens once. Its script's "TreasureBox" line takes the chest's
// reward lines in place of the rest of the block, then waits for Open(); the
// treasure flag `FlagNumber` remembers that it is open.
class TreasureBox : public Component {
public:
    // Rewards beyond this many are content mistakes and are left out.
    static constexpr size_t kMaxRewards = 64;
    static constexpr int kOpenSound = 23;
    static constexpr int kFramesPerPicture = 5;

    // Editor fields.
    int FlagNumber = -1;
    std::vector<Sprite*> boxSprite;  // closed, two opening frames, open
    std::vector<std::string> ItemName;  // item names, or "お金" for money
    std::vector<int> ItemCount;

    // Working state.
    bool boxflag = false;  // already open
    FlagDatas* flagDB = nullptr;
    SpriteRenderer* spriteRen = nullptr;
    GameController* gameCon = nullptr;

    bool closed() const { return !boxflag; }
    // For each reward, its "Item" line and its notice; none once the box is open.
    std::vector<std::string> rewardLines() const;
    // Cuts the block after line k (the "TreasureBox" line) and appends the reward
    // lines. Nothing changes once the box is open.
    void ItemRegister(std::vector<std::string>& commandArray, size_t k) const;
    Routine Open();

protected:
    void awake() override;

private:
    void show(size_t picture);
    int* treasureSlot() const;
};
