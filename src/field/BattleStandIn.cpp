/*
 * Shows the drawn enemy group, waits a number of frames, then reports a result and unloads its own
 * scene. The group index comes in, and the outcome goes out, through the shared SysDB.
 */
#include "field/BattleStandIn.h"

#include <string>

#include "data/BattleDB.h"
#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace {
const auto registration = ComponentType<BattleStandIn>("BattleStandIn")
                              .field("frames", &BattleStandIn::frames)
                              .field("groupText", &BattleStandIn::groupText);

// Negative entries are skipped, so {3, -1, 7} gives "3  7"; a group index out of range gives an
// empty string.
std::string groupIds(const BattleDB& db, int group) {
    if (group < 0 || static_cast<size_t>(group) >= db.EnemyGroup.size()) return {};
    std::string ids;
    for (float id : db.EnemyGroup[static_cast<size_t>(group)]) {
        if (id < 0.0f) continue;
        if (!ids.empty()) ids += "  ";
        ids += std::to_string(static_cast<int>(id));
    }
    return ids;
}
}  // namespace

void BattleStandIn::start() {
    if (groupText) {
        if (const BattleDB* db = world().services().find<BattleDB>("BattleDB"))
            groupText->text = groupIds(*db, SysDB.Enemy);
    }
    startRoutine(run());
}

Routine BattleStandIn::run() {
    // The leading :: picks the awaitable function; plain `frames` would be the member integer.
    co_await ::frames(frames);
    // The flag and the result are written before the unload is requested, so they are in place
    // when the scene goes.
    SysDB.battleFlag = false;
    SysDB.BattleResult = 1;
    world().scenes().unloadSceneAsync(gameObject().scene());
}
