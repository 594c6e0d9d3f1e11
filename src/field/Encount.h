#pragma once

#include <array>
#include <span>

#include "engine/object/Component.h"

struct BattleDB;
struct FlagDatas;
class GameController;

// Random battles of a map, on its object "Grid". Player movement calls main()
// every SysDB.encount moving steps; where the player stands decides the zone,
// whose tables draw the enemy group, and the field controller takes the game
// into the battle.
class Encount : public Component {
public:
    // The working group every random battle is written to.
    static constexpr int kRandomGroup = 14;

    // Battle start sound, -1 for none.
    int SE = -1;
    int BGM = -1;
    int Back = -1;
    // Which zone layout the map has (0-7; anything else has no battles).
    int MapNum = -1;
    GameObject* player = nullptr;
    BattleDB* batDB = nullptr;
    // The background a zone forces, -1 for none; decided anew by every call of enemy().
    int backChange = -1;
    GameController* gameCon = nullptr;

    Encount() = default;
    Encount(const Encount& other);

    // Starts a battle when the player stands in a zone; otherwise nothing.
    void main();
    // Draws a group for layout `num` at the player's position: the group number
    // written (kRandomGroup) or -1 for no battle.
    int enemy(int num);
    // Draws a group from zone `num`'s tables: kRandomGroup or -1.
    int enemyNum(int num);
    // The draw itself: a group size by numPar, then each member by enePar.
    int randomNum(std::span<const int> ene, std::span<const int> enePar, const std::array<int, 4>& numPar);

protected:
    void awake() override;

private:
    FlagDatas* storyFlags() const;
    void findBattleDatabase();
};
