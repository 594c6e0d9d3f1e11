/*
 * Keeps two index-parallel lists, the buttons and their rectangles, and tests the pointer against
 * them. Finding the buttons fills the first list and measuring fills the second, so a button that
 * moves later keeps its old hit area until it is measured again. The per-frame handling converts
 * the pointer into the rectangles' space, then tints the group or moves its cursor.
 */
#include "ui/ScreenButtons.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/CanvasPoint.h"
#include "engine/ui/Image.h"
#include "ui/ButtonRect.h"

void ScreenButtons::find(World& world, const std::vector<std::string>& names) {
    Button.assign(names.size(), nullptr);
    for (size_t i = 0; i < names.size(); ++i) {
        Button[i] = world.find(names[i]);
        if (!Button[i] && !settings_.missingIsEmpty) contentError("screen button \"" + names[i] + "\" is missing");
    }
    computeRects();
}

void ScreenButtons::computeRects() {
    buttonRe.assign(Button.size(), Rect{});
    for (size_t i = 0; i < Button.size(); ++i) {
        const GameObject* b = Button[i];
        // A missing button keeps the default rectangle, so the later indexes still line up with
        // the names.
        if (!b) continue;
        if (settings_.kind == ButtonRectKind::ScreenPixel)
            buttonRe[i] = screenPixelButtonRect(*b);
        else if (settings_.canvas)
            buttonRe[i] = canvasLocalButtonRect(*b, *settings_.canvas);
    }
}

Vec2 ScreenButtons::pointerPoint(const Input& input) const {
    const Vec2 screen = input.pointerPosition();
    if (settings_.kind == ButtonRectKind::ScreenPixel || !settings_.canvas) return screen;
    return screenPointToLocal(*settings_.canvas, screen, settings_.camera);
}

void ScreenButtons::tint(int index, Color color) {
    GameObject* b = Button[static_cast<size_t>(index)];
    if (!b) return;
    if (auto* image = b->getComponent<Image>()) image->color = color;
}

void ScreenButtons::resetTints(const Group& group) {
    for (int i = group.first; i <= group.last && i < static_cast<int>(Button.size()); ++i) tint(i, settings_.normal);
}

void ScreenButtons::handle(const Input& input, const Group& group, int& selection) {
    const bool released = input.pointerReleased();
    const bool held = input.pointerHeld();
    // With the pointer neither held nor just released, tints and cursor stay as the last handled
    // frame left them.
    if (!released && !held) return;
    const Vec2 point = pointerPoint(input);
    bool cursorPlaced = false;
    // Clamps the group to the measured buttons: last 9 with 5 rectangles stops at 4, and with none
    // the loop does not run.
    const int last = group.last < static_cast<int>(buttonRe.size()) ? group.last : static_cast<int>(buttonRe.size()) - 1;
    for (int i = group.first < 0 ? 0 : group.first; i <= last; ++i) {
        const bool over = buttonRe[static_cast<size_t>(i)].contains(point);
        GameObject* b = Button[static_cast<size_t>(i)];
        if (released) {
            const bool shown = !group.shownOnly || (b && b->activeInHierarchy());
            // Where rectangles overlap, the highest index wins, because a later match overwrites
            // an earlier one.
            if (over && shown) selection = i;
            if (!group.cursor) tint(i, settings_.normal);
        } else if (group.cursor) {
            if (over && b) {
                group.cursor->setPosition(b->position());
                if (group.onCursor) group.onCursor(i, *group.cursor);
                cursorPlaced = true;
            }
        } else {
            tint(i, over ? settings_.highlight : settings_.normal);
        }
    }
    // Parks the cursor on a release too, since only the held branch places it.
    if (group.cursor && !cursorPlaced) group.cursor->setPosition(kCursorParked);
}
