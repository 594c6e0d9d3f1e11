/*
 * Runs a screen with a single button. Each frame update passes backButtonNum to the button
 * handler, while a routine begun in start watches that number and loads the title when it is 0.
 */
#include "title/LobbyStandIn.h"

#include <utility>

#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace {
const auto registration = ComponentType<LobbyStandIn>("LobbyStandIn");
}  // namespace

void LobbyStandIn::start() {
    buttons_.settings().kind = ButtonRectKind::CanvasLocal;
    buttons_.settings().canvas = world().find("Canvas");
    buttons_.find(world(), {"BackButton"});
    startRoutine(waitForBack());
}

void LobbyStandIn::update() {
    ScreenButtons::Group all;
    all.first = 0;
    all.last = 0;
    buttons_.handle(world().input(), all, backButtonNum);
}

// The exchange reads the number and resets it to -1 in one step, so a press is not seen twice.
Routine LobbyStandIn::waitForBack() {
    while (std::exchange(backButtonNum, -1) != 0) co_await nextFrame();
    world().scenes().loadScene("Scenes/Title", LoadSceneMode::Single);
}
