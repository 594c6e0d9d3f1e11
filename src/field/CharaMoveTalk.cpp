/*
 * Plays a list of lines as message pages, one acknowledgement per page. main() claims the shared
 * event state and starts the talk() routine, which releases it after the last page.
 */
#include "field/CharaMoveTalk.h"

#include <algorithm>

#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "field/GameController.h"

namespace {
const auto registration = ComponentType<CharaMoveTalk>("CharaMoveTalk").field("lines", &CharaMoveTalk::lines);

// The speech opening sound of the field table.
constexpr int kOpeningSound = 10;

struct Page {
    std::string speaker;
    std::string text;
};

// Splits at the first colon only: "Guard:Halt: you;Stop" gives the speaker "Guard" and the text
// "Halt: you", a line break, "Stop". Without a colon the speaker stays empty.
Page pageOf(const std::string& line) {
    const size_t colon = line.find(':');
    Page page;
    if (colon == std::string::npos) {
        page.text = line;
    } else {
        page.speaker = line.substr(0, colon);
        page.text = line.substr(colon + 1);
    }
    std::replace(page.text.begin(), page.text.end(), ';', '\n');
    return page;
}
}  // namespace

void CharaMoveTalk::awake() { window_.find(world()); }

void CharaMoveTalk::main() {
    // A talk without lines must not claim the event state, and a second call during a talk is
    // ignored.
    if (talking_ || lines.empty()) return;
    SysDB.eventFlag = true;
    talking_ = true;
    ++times_;
    startRoutine(talk());
}

Routine CharaMoveTalk::talk() {
    if (!window_.found()) window_.find(world());
    if (GameObject* controller = world().find("GameController"))
        if (auto* gameCon = controller->getComponent<GameController>()) gameCon->SE(kOpeningSound);
    // The loop holds a place in `lines` across each wait, so the list must not be changed while
    // talking() is true.
    for (const std::string& line : lines) {
        const Page page = pageOf(line);
        window_.show(page.speaker, page.text);
        co_await MessageWindow::acknowledge(world().input());
        window_.hide();
    }
    SysDB.cameraMove = true;
    SysDB.eventFlag = false;
    talking_ = false;
}
