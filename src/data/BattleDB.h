#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Working state shared by the field and the battle. Battle slots 0-3 are the
// enemy side, 4-7 the player's (party slot k is battle slot k + 4).
struct BattleDB {
    static constexpr size_t slots = 8;
    static constexpr size_t groups = 100;
    static constexpr size_t stateColumns = 15;
    static constexpr size_t buffKinds = 40;

    // Encounter group g: enemy IDs for enemy slots 0-3, truncated to int; negative = empty.
    std::vector<std::array<float, 4>> EnemyGroup;
    std::array<std::array<int, 4>, groups> Group{};
    std::vector<std::string> buffName;
    std::array<bool, slots> death{};
    int turn = 1;
    int itemID = -1;
    int itemTarget = -1;
    // `auto` is a C++ keyword; nothing reads this flag.
    bool auto_ = false;
    std::array<std::array<int, stateColumns>, slots> States{};
    std::array<std::array<int, stateColumns>, slots> StatesCor{};
    std::array<int, slots> priority{};
    std::array<std::string, slots> CharaName;
    // Per slot: column 0 the target slot, column 1 the skill ID.
    std::array<std::array<int, 2>, slots> behavior{};
    std::array<std::array<int, buffKinds>, slots> monsterBuff{};
};
