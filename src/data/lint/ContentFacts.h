#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// IDs, names and sizes the game code relies on. Content that breaks them
// breaks a code path, so the lint checks each of them.
namespace content {

inline constexpr size_t highestSpeciesId = 160;
inline constexpr int starterSpecies = 8;
inline constexpr int waterSpecies = 1;
inline constexpr size_t skillCount = 102;
inline constexpr size_t traitCount = 43;
inline constexpr size_t maxLearnedSkills = 8;
inline constexpr size_t maxEnemySkills = 10;
inline constexpr size_t allyCount = 400;
inline constexpr size_t minItems = 55;
inline constexpr size_t maxItems = 200;
inline constexpr size_t minEnemies = 74;
inline constexpr size_t minGroups = 15;
inline constexpr size_t minEventFlags = 42;
inline constexpr int encounterGroup = 14;
inline constexpr int onlineGroup = 1;
inline constexpr int maxTraitLevel = 5;
inline constexpr int uncapturableBelow = -99;
inline constexpr std::array onlineEnemies{70, 71, 72, 73};
inline constexpr std::string_view tutorialEnemyName = "タングステン";
inline constexpr std::string_view firstMap = "Village1";

// Species the monster file must hold at position ID - 1: the starter and every
// species the event scripts register by group.
inline constexpr std::array fixedFilePositions{
    8,                                                          // the new-game starter
    35,  42,  34,  79,  113, 126, 136, 138, 139, 141, 142,      // register group 0
    143, 144, 145, 52,  146, 156, 157, 158, 159, 80,  160,      // group 1
    84,  85,  86,  87,  89,  90,  91,  92,  95,  97,  102,      // group 2
    103, 106, 107, 108, 109, 111, 112, 116, 117, 118, 119,      // group 3
    120, 122, 123, 124, 125, 128, 130, 131, 132, 133, 153,      // group 4
    154, 5,   6,   7,   17,  31,  44,  55,  76,  78,  82,  83,  // group 5
};

// Fields a skill can be used from: these and no others.
inline constexpr std::array fieldSkills{3, 4, 5, 6, 7, 8, 9, 82, 83, 84};

struct Catalyst {
    int item;  // index in the item table
    std::string_view name;
    int code;  // the value recipes carry in GeneData.Item
};
inline constexpr std::array<Catalyst, 10> catalysts{{
    {29, "高温の素", 1},
    {30, "電気の素", 3},
    {31, "高圧の素", 4},
    {32, "紫外線の素", 5},
    {33, "光の素", 6},
    {34, "V<size=24>2</size>O<size=24>5</size>触媒", 7},
    {35, "高温高圧の素", 8},
    {36, "ハーバー・ボッシュ", 9},
    {37, "Pt触媒", 10},
    {38, "MnO<size=24>2</size>触媒", 11},
}};

// Item type of the catalysts, listed only in the lab.
inline constexpr int catalystType = -3;

inline constexpr std::string_view moneyWord = "お金";
inline constexpr std::string_view naviItem = "ナビゲーション";
inline constexpr std::string_view captureItem = "低級捕集セット";

// One random-encounter zone: the enemies it draws from.
struct EncounterZone {
    int zone;
    std::span<const int> enemies;
};
std::span<const EncounterZone> encounterZones();

}  // namespace content
