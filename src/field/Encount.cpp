/*
 * Turns the player's position into a random battle. main() asks enemy() for a group, enemyNum()
 * checks the zone's story flag, and randomNum() draws the members and writes them into the battle
 * database; each of these steps hands back -1 for no battle. Only when a group was written does
 * main() fill the shared SysDB and ask the field controller for the battle scene.
 */
#include "field/Encount.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/BattleDB.h"
#include "data/FlagDatas.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "field/EncountZones.h"
#include "field/GameController.h"
#include "field/MainCamera.h"

namespace {
const auto registration = ComponentType<Encount>("Encount")
                              .field("SE", &Encount::SE)
                              .field("BGM", &Encount::BGM)
                              .field("Back", &Encount::Back)
                              .field("MapNum", &Encount::MapNum)
                              .field("batDB", &Encount::batDB);

GameController* findGameController(World& world) {
    GameObject* o = world.find("GameController");
    return o ? o->getComponent<GameController>() : nullptr;
}
}  // namespace

// Copies the registered fields only; player, gameCon and backChange start from their defaults, so
// a copy finds its own player and controller in awake().
Encount::Encount(const Encount& other)
    : Component(other), SE(other.SE), BGM(other.BGM), Back(other.Back), MapNum(other.MapNum), batDB(other.batDB) {}

void Encount::awake() {
    player = world().find("Player");
    findBattleDatabase();
    gameCon = findGameController(world());
}

// The camera carries the battle database for the field; without one (a map
// tried on its own) the shared instance is used.
void Encount::findBattleDatabase() {
    if (batDB) return;
    if (GameObject* camera = world().find("Main Camera"))
        if (auto* main = camera->getComponent<MainCamera>()) batDB = main->batDB;
    if (!batDB) batDB = world().services().find<BattleDB>("BattleDB");
}

FlagDatas* Encount::storyFlags() const {
    if (gameCon && gameCon->flagData) return gameCon->flagData;
    return world().services().find<FlagDatas>("FlagDatas");
}

void Encount::main() {
    gameCon = findGameController(world());
    const int g = enemy(MapNum);
    if (g < 0 || !gameCon) return;
    if (SE >= 0) gameCon->SE(SE);
    // SysDB carries the battle's settings across the scene change, so they are filled in before
    // sceneLoad().
    SysDB.SE = SE;
    SysDB.BGM = BGM;
    // Zone 8 sets backChange to 10, which wins over the map's own Back.
    SysDB.Back = backChange >= 0 ? backChange : Back;
    SysDB.Enemy = g;
    SysDB.Battle = 0;
    gameCon->sceneLoad("Scenes/Battle");
}

int Encount::enemy(int num) {
    backChange = -1;
    if (!player) player = world().find("Player");
    if (!player) return -1;
    const int zone = encounterZoneAt(num, player->position().xy());
    if (zone < 0) return -1;
    if (const EncounterZone* z = encounterZone(zone); z && z->background >= 0) backChange = z->background;
    return enemyNum(zone);
}

int Encount::enemyNum(int num) {
    const EncounterZone* zone = encounterZone(num);
    if (!zone) return -1;
    if (zone->neededEvent >= 0) {
        const FlagDatas* flags = storyFlags();
        const auto index = static_cast<size_t>(zone->neededEvent);
        // A missing flag table, an index past its end and a zero flag all mean that the zone has
        // no battles yet.
        if (!flags || index >= flags->Event.size() || flags->Event[index] == 0) return -1;
    }
    return randomNum(zone->enemies, zone->weights, zone->groupWeights);
}

int Encount::randomNum(std::span<const int> ene, std::span<const int> enePar, const std::array<int, 4>& numPar) {
    std::array<int, 4> r{-1, -1, -1, -1};
    // A list that starts with -1 counts as empty.
    if (ene.empty() || ene.front() == -1) return -1;
    // Taking the shorter length keeps k valid for both lists.
    const size_t kinds = std::min(ene.size(), enePar.size());

    std::array<int, 4> sizeSums{};
    int sizeTotal = 0;
    // Running sums of the weights; a negative weight counts as 0.
    for (size_t i = 0; i < numPar.size(); ++i) sizeSums[i] = sizeTotal += std::max(0, numPar[i]);
    int enemyTotal = 0;
    std::vector<int> enemySums(kinds);
    for (size_t i = 0; i < kinds; ++i) enemySums[i] = enemyTotal += std::max(0, enePar[i]);
    // With no positive weight there is no range from 1 to the total to roll in.
    if (sizeTotal <= 0 || enemyTotal <= 0) return -1;

    const int a = SysDB.randomInt(1, sizeTotal);
    // The first running sum that reaches the roll decides the size. Weights {2, 8, 5, 0} give sums
    // 2, 10, 15, 15: a roll of 2 means one enemy, 10 two and 11 three.
    int n = 1;
    while (n < 4 && sizeSums[static_cast<size_t>(n - 1)] < a) ++n;
    for (int m = 0; m < n; ++m) {
        const int b = SysDB.randomInt(1, enemyTotal);
        // Members are drawn independently, so an enemy can repeat. With weights {5, 5, 5, 5, 1, 5}
        // a roll of 21 stops at k = 4.
        size_t k = 0;
        while (k + 1 < kinds && enemySums[k] < b) ++k;
        r[static_cast<size_t>(m)] = ene[k];
    }

    findBattleDatabase();
    if (!batDB) {
        contentError("random battle: there is no battle database to write the enemy group to");
        return -1;
    }
    auto& groups = batDB->EnemyGroup;
    if (groups.size() <= static_cast<size_t>(kRandomGroup)) {
        contentError("BattleDB: EnemyGroup has " + std::to_string(groups.size()) + " groups; random battles need group " +
                     std::to_string(kRandomGroup));
        // Grows the table to 15 entries so that index 14 exists, with -1 marking the empty slots.
        groups.resize(kRandomGroup + 1, {-1.0f, -1.0f, -1.0f, -1.0f});
    }
    // A lone enemy stands in the second slot, a pair in the second and third.
    std::array<float, 4> slots{-1.0f, -1.0f, -1.0f, -1.0f};
    auto id = [&r](size_t i) { return static_cast<float>(r[i]); };
    switch (n) {
        case 1: slots = {-1.0f, id(0), -1.0f, -1.0f}; break;
        case 2: slots = {-1.0f, id(0), id(1), -1.0f}; break;
        case 3: slots = {id(0), id(1), id(2), -1.0f}; break;
        default: slots = {id(0), id(1), id(2), id(3)}; break;
    }
    // Each draw overwrites the same entry, so it holds only the latest group.
    groups[static_cast<size_t>(kRandomGroup)] = slots;
    return kRandomGroup;
}
