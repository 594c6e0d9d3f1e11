/*
 * Shows a tutorial text under a fixed heading and hides the box once the player has read it, using
 * the same wait as the message window.
 */
#include "script/MessageWindowTutorial.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/MessageWindow.h"

void MessageWindowTutorial::find(World& world) {
    T_window = world.find("Tutorial");
    T_text = world.find("TutorialText");
    tutorialText = T_text ? T_text->getComponent<Text>() : nullptr;
    tutoRect = T_window ? T_window->getComponent<RectTransform>() : nullptr;
}

void MessageWindowTutorial::show(const std::string& tutorial) {
    if (T_window) T_window->setLocalPosition(kShown);
    // The heading is put in front on each call, so callers pass only the body.
    if (tutorialText) tutorialText->text = kHeading + tutorial;
}

void MessageWindowTutorial::hide() {
    if (T_window) T_window->setLocalPosition(kHidden);
}

// The text is held by value for as long as the routine lives; `input` is a reference and must
// outlast the wait.
Routine MessageWindowTutorial::run(const Input& input, std::string tutorial) {
    show(tutorial);
    co_await MessageWindow::acknowledge(input);
    hide();
}
