/*
 * Turns the player's position into a random battle. A battle check runs from main() through
 * enemy() for the zone and enemyNum() for its story flag to randomNum(), which draws the group and
 * writes it to the battle database. A -1 from any of these steps travels back up as "no battle",
 * and main() then leaves SysDB untouched. Otherwise main() leaves sound, music, background and
 * group number in SysDB before it asks the field controller for the battle scene.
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

// Copies the editor-set fields alone. The player, the controller and the forced background start
// at their defaults and are found again by awake() or the next battle check.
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
    // A database that is already set wins, so repeated calls from randomNum() cost nothing.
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
    // The draw comes before the controller check, so the group may already be written when a
    // missing controller stops the battle.
    if (g < 0 || !gameCon) return;
    if (SE >= 0) gameCon->SE(SE);
    SysDB.SE = SE;
    SysDB.BGM = BGM;
    SysDB.Back = backChange >= 0 ? backChange : Back;
    SysDB.Enemy = g;
    SysDB.Battle = 0;
    gameCon->sceneLoad("Scenes/Battle");
}

int Encount::enemy(int num) {
    // Cleared before any early return, so a background forced by the last zone cannot leak into
    // this battle.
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
        // A missing flag table or too short a list counts as an unset flag: zone 17 needs
        // Event[26], so a list of 26 entries gives no battle.
        if (!flags || index >= flags->Event.size() || flags->Event[index] == 0) return -1;
    }
    return randomNum(zone->enemies, zone->weights, zone->groupWeights);
}

int Encount::randomNum(std::span<const int> ene, std::span<const int> enePar, const std::array<int, 4>& numPar) {
    const std::optional<std::array<float, 4>> slots = drawEncounterGroup(ene, enePar, numPar);
    if (!slots) return -1;

    findBattleDatabase();
    if (!batDB) {
        contentError("random battle: there is no battle database to write the enemy group to");
        return -1;
    }
    auto& groups = batDB->EnemyGroup;
    if (groups.size() <= static_cast<size_t>(kRandomGroup)) {
        contentError("BattleDB: EnemyGroup has " + std::to_string(groups.size()) + " groups; random battles need group " +
                     std::to_string(kRandomGroup));
        // Existing groups are kept and the new ones get empty slots. With 10 groups, 10 to 14 are
        // added, and 14 is then overwritten below.
        groups.resize(kRandomGroup + 1, {-1.0f, -1.0f, -1.0f, -1.0f});
    }
    groups[static_cast<size_t>(kRandomGroup)] = *slots;
    return kRandomGroup;
}
