/*
 * Starts an object's event scripts as routines on the world's scheduler and answers the conditions
 * those scripts can ask about. awake turns the single-text scripts into blocks, start launches
 * startEvent if it has any, and main launches message. EventStart records the id of each run in
 * runs_, which runningCount reads and onDestroy uses to stop what is left.
 */
#include "script/MessageNPC.h"

#include <algorithm>
#include <memory>

#include "data/MyDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "field/GameController.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

namespace {
const auto registration = ComponentType<MessageNPC>("MessageNPC")
                              .field("message", &MessageNPC::message)
                              .field("startEvent", &MessageNPC::startEvent)
                              .field("script", &MessageNPC::script)
                              .field("startScript", &MessageNPC::startScript)
                              .field("bgmVolume", &MessageNPC::bgmVolume);

// The run owns its interpreter state for as long as it lives.
Routine runScript(std::unique_ptr<ScriptRun> run) { co_await run->run(); }

GameController* fieldController(World& world) {
    GameObject* o = world.find("GameController");
    return o ? o->getComponent<GameController>() : nullptr;
}
}  // namespace

// runs_ is left out on purpose: a copy starts with no runs, so destroying it cannot stop those of
// the original.
MessageNPC::MessageNPC(const MessageNPC& other)
    : Component(other),
      message(other.message),
      startEvent(other.startEvent),
      script(other.script),
      startScript(other.startScript),
      bgmVolume(other.bgmVolume) {}

MessageNPC::~MessageNPC() = default;

void MessageNPC::awake() {
    if (!script.empty()) message = ScriptText::blocks(script);
    if (!startScript.empty()) startEvent = ScriptText::blocks(startScript);
}

void MessageNPC::start() {
    // Relies on awake having already filled startEvent from startScript.
    if (!startEvent.empty()) EventStart(true);
}

void MessageNPC::main() { EventStart(false); }

void MessageNPC::EventStart(bool firstFlag) {
    if (!gameObject().world()) return;
    std::vector<std::string>& blocks = firstFlag ? startEvent : message;
    // A run is the world's routine, not this component's: the map's objects are
    // hidden while a scripted battle runs, and the run must wait through it.
    // It is stopped when this object is destroyed.
    const RoutineId id = world().scheduler().start(runScript(std::make_unique<ScriptRun>(*this, blocks)), nullptr);
    // Ended runs are dropped from the list only here, so it can hold stale ids between starts. An
    // id of 0 is not recorded.
    runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                               [this](RoutineId r) { return !world().scheduler().isRunning(r); }),
                runs_.end());
    if (id != 0) runs_.push_back(id);
}

size_t MessageNPC::runningCount() const {
    if (!gameObject().world()) return 0;
    // Asks the scheduler about each id, because the size of runs_ may include runs that have
    // ended.
    return static_cast<size_t>(std::count_if(runs_.begin(), runs_.end(),
                                             [this](RoutineId r) { return world().scheduler().isRunning(r); }));
}

void MessageNPC::onDestroy() {
    if (!gameObject().world()) return;
    for (RoutineId r : runs_) world().scheduler().stop(r);
    runs_.clear();
}

// The first entry with this name decides. An unknown item and absent item data both give 0, the
// same as owning none.
int MessageNPC::ItemPossess(std::string_view name) const {
    GameController* gc = gameObject().world() ? fieldController(world()) : nullptr;
    if (!gc || !gc->itemData) return 0;
    for (const auto& item : gc->itemData->ItemDataList)
        if (item.Name == name) return item.Possess;
    return 0;
}

// Without a GameController, or the data a case needs, cases 2 to 7 are false. Case 1 is then true,
// since ItemPossess returns 0, and case 0 does not use the controller at all. Unknown numbers are
// false.
bool MessageNPC::judge(int num) const {
    GameController* gc = gameObject().world() ? fieldController(world()) : nullptr;
    // Takes a position in the item list, not a name, so reordering that list changes what cases 5
    // and 6 test.
    auto held = [gc](size_t index) {
        return gc && gc->itemData && index < gc->itemData->ItemDataList.size() &&
               gc->itemData->ItemDataList[index].Possess > 0;
    };
    auto eventFlag = [gc](size_t index) {
        return gc && gc->flagData && index < gc->flagData->Event.size() ? gc->flagData->Event[index] : 0;
    };
    switch (num) {
        case 0:
            // Slots below 0 do not count. A party of 3, 7 and -1 has two members and passes; a
            // single member does not.
            return std::count_if(myDB.party.begin(), myDB.party.end(), [](int s) { return s >= 0; }) > 1;
        case 1:
            return ItemPossess("低級捕集セット") == 0;
        case 2:
            // Counts the true entries of GetFlag; exactly 50 is enough.
            return gc && gc->monster &&
                   std::count(gc->monster->GetFlag.begin(), gc->monster->GetFlag.end(), true) >= 50;
        case 3:
            return gc && gc->getMon(14) && gc->getMon(47) && gc->getMon(57);
        case 4:
            return eventFlag(37) >= 127;
        case 5:
            return held(31) && held(39);
        case 6:
            return held(31) && held(29);
        case 7:
            return eventFlag(26) != 0;
        default:
            return false;
    }
}
