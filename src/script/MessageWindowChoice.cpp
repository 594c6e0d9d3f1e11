/*
 * Offers choices on six fixed buttons and waits for the pointer to pick one. offer fills the
 * buttons through showButtons, then calls handlePointer once a frame until selectButtonNum leaves
 * -1. mode gates the pointer, so handlePointer does nothing outside a live choice.
 */
#include "script/MessageWindowChoice.h"

#include <cstddef>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/MessageWindow.h"

void MessageWindowChoice::find(World& world, GameObject* canvasObject) {
    canvas = canvasObject;
    selectWin = world.find("SelectWindow");
    // Both lists get their full six entries before the early return, so indexing by button stays
    // valid even without a window. Index 0 is "Select1".
    buttons_.Button.assign(kButtonCount, nullptr);
    buttons_.buttonRe.assign(kButtonCount, Rect{});
    selectCursor = nullptr;
    if (!selectWin) return;
    for (int b = 0; b < kButtonCount; ++b)
        buttons_.Button[static_cast<size_t>(b)] = selectWin->findChild("Select" + std::to_string(b + 1));
    selectCursor = selectWin->findChild("SelectCursor");
}

Text* MessageWindowChoice::textOf(int button) const {
    GameObject* b = buttons_.Button[static_cast<size_t>(button)];
    return b ? b->getComponentInChildren<Text>() : nullptr;
}

// A button without a text shows no plate either, so two choices read as two.
void MessageWindowChoice::setPlate(int button, bool shown) {
    GameObject* b = buttons_.Button[static_cast<size_t>(button)];
    if (!b) return;
    if (auto* plate = b->getComponent<Image>()) plate->setEnabled(shown);
}

void MessageWindowChoice::showButtons(const std::vector<std::string>& choices) {
    selectWin->setActive(true);
    selectWin->setLocalPosition(kShown);
    ScreenButtons::Settings& settings = buttons_.settings();
    settings.kind = ButtonRectKind::CanvasLocal;
    settings.canvas = canvas;
    settings.camera = nullptr;
    // The window is moved into place before the rectangles are computed, and blank ones are
    // cleared only afterwards, or this call would fill them again. With two choices, buttons 2 to
    // 5 end up with empty rectangles.
    buttons_.computeRects();
    for (int b = 0; b < kButtonCount; ++b) {
        const std::string label = static_cast<size_t>(b) < choices.size() ? choices[static_cast<size_t>(b)] : "";
        if (Text* text = textOf(b)) text->text = label;
        setPlate(b, !label.empty());
        // A blank button can never be picked or show the cursor.
        if (label.empty()) buttons_.buttonRe[static_cast<size_t>(b)] = Rect{};
    }
}

// `choices` is taken by value so it outlives the caller's argument across the waits; `input` and
// `message` must live until the routine ends. At least one choice needs text, since a blank button
// cannot end the wait.
Routine MessageWindowChoice::offer(const Input& input, std::vector<std::string> choices, MessageWindow& message) {
    if (!selectWin) co_return;
    if (choices.size() > static_cast<size_t>(kButtonCount)) choices.resize(kButtonCount);
    showButtons(choices);
    mode = 0;
    // The press that closed the last message must not pick a choice.
    while (input.keyDown(Key::Z) || input.pointerHeld()) co_await nextFrame();
    mode = 1;
    // Clears the previous pick, which would otherwise end the loop before it began.
    selectButtonNum = -1;
    while (selectButtonNum == -1) {
        co_await nextFrame();
        handlePointer(input);
    }
    mode = 0;
    if (selectCursor) selectCursor->setPosition(ScreenButtons::kCursorParked);
    // The window is only moved away and stays active.
    selectWin->setLocalPosition(kHidden);
    message.hide();
}

void MessageWindowChoice::handlePointer(const Input& input) {
    if (mode != 1) return;
    ScreenButtons::Group group;
    group.first = 0;
    group.last = kButtonCount - 1;
    group.cursor = selectCursor;
    buttons_.handle(input, group, selectButtonNum);
}
