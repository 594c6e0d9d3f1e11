/*
 * Removes its object once a tied story flag holds -1, and gives scripts access to those flags.
 * awake() finds the shared table, reports bad numbers once and makes the first check; update()
 * repeats the check. Reads, writes and the check all reach a flag through slot(), which picks one
 * of three tables by member pointer.
 */
#include "field/EventExist.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<EventExist>("EventExist")
                              .field("flag", &EventExist::flag)
                              .field("EventFlagNumber", &EventExist::EventFlagNumber)
                              .field("TreasureFlagNumber", &EventExist::TreasureFlagNumber)
                              .field("TutorialFlagNumber", &EventExist::TutorialFlagNumber)
                              .field("notVanish", &EventExist::notVanish);
}  // namespace

void EventExist::awake() {
    // Map objects rarely name the flag table: there is only the shared one.
    if (!flag) flag = world().services().find<FlagDatas>("FlagDatas");
    // Reported here because slot() passes over a bad number silently.
    reportNumbersOutOfRange();
    vanish();
}

// Checking again on each update catches flags that other code changes directly in the table.
void EventExist::update() { vanish(); }

// Gives null for a missing table, a negative number or one past the end. The pointer leads into
// the shared vector, so it is used at once and not kept, as resizing would invalidate it.
int* EventExist::slot(std::vector<int> FlagDatas::*list, int number) const {
    if (!flag || number < 0) return nullptr;
    std::vector<int>& values = flag->*list;
    if (static_cast<size_t>(number) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(number)];
}

int EventExist::read(std::vector<int> FlagDatas::*list, int number) const {
    const int* value = slot(list, number);
    // A missing flag reads as -1, the same as a flag that really holds -1.
    return value ? *value : -1;
}

void EventExist::write(std::vector<int> FlagDatas::*list, int number, int value) {
    if (int* target = slot(list, number)) *target = value;
    // Checks at once, so writing -1 requests the removal within this call unless notVanish is set.
    vanish();
}

int EventExist::getEvent() const { return read(&FlagDatas::Event, EventFlagNumber); }
int EventExist::getTreasure() const { return read(&FlagDatas::Treasure, TreasureFlagNumber); }
int EventExist::getTutorial() const { return read(&FlagDatas::Tutorial, TutorialFlagNumber); }
void EventExist::changeEvent(int num) { write(&FlagDatas::Event, EventFlagNumber, num); }
void EventExist::changeTreasure(int num) { write(&FlagDatas::Treasure, TreasureFlagNumber, num); }
void EventExist::changeTutorial(int num) { write(&FlagDatas::Tutorial, TutorialFlagNumber, num); }

void EventExist::vanish() {
    // Once removal is pending, later calls in the same frame must not request it again.
    if (notVanish || gameObject().destroyPending()) return;
    for (const auto& [list, number] : {std::pair{&FlagDatas::Event, EventFlagNumber},
                                       std::pair{&FlagDatas::Treasure, TreasureFlagNumber},
                                       std::pair{&FlagDatas::Tutorial, TutorialFlagNumber}}) {
        // Uses slot() instead of read(), since read() gives -1 for a missing flag too and would
        // remove objects tied to nothing.
        const int* value = slot(list, number);
        if (value && *value == -1) {
            world().destroy(&gameObject());
            return;
        }
    }
}

// A number past the end of its table ties the object to nothing; the map is wrong.
void EventExist::reportNumbersOutOfRange() const {
    if (!flag) {
        // Having no table only matters if at least one number ties the object to a flag.
        if (EventFlagNumber >= 0 || TreasureFlagNumber >= 0 || TutorialFlagNumber >= 0)
            contentError("EventExist on \"" + gameObject().name() + "\": no flag table");
        return;
    }
    const auto check = [&](const char* field, int number, const std::vector<int>& values) {
        // The last valid number is size - 1, so 40 is reported for a table of 40 entries.
        if (number >= 0 && static_cast<size_t>(number) >= values.size())
            contentError("EventExist on \"" + gameObject().name() + "\"." + field + " = " + std::to_string(number) +
                         " is past the end of its flag table (" + std::to_string(values.size()) + ")");
    };
    check("EventFlagNumber", EventFlagNumber, flag->Event);
    check("TreasureFlagNumber", TreasureFlagNumber, flag->Treasure);
    check("TutorialFlagNumber", TutorialFlagNumber, flag->Tutorial);
}
