#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"

class Camera;
class GameObject;
class Input;
class World;

// Where a screen's hit rectangles live and how the pointer reaches them.
enum class ButtonRectKind {
    CanvasLocal,  // canvas-local units, pointer converted through the canvas (and its camera)
    ScreenPixel,  // screen pixels, pointer used as it is
};

// The buttons of one screen: found by name and measured once when the screen
// starts, then tested against the pointer every frame for the live group only.
// A release over a button writes its number into the group's selection variable;
// the screen's routine consumes it.
class ScreenButtons {
public:
    struct Settings {
        ButtonRectKind kind = ButtonRectKind::CanvasLocal;
        // A control that is not found gets the empty rectangle (never hit)
        // instead of being a content error.
        bool missingIsEmpty = false;
        GameObject* canvas = nullptr;
        const Camera* camera = nullptr;  // the canvas's camera, when one draws it
        Color normal{0.5f, 0.56f, 1.0f, 1.0f};
        Color highlight{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // One live group: buttons first..last (inclusive).
    struct Group {
        int first = 0;
        int last = -1;
        // Placed on the held button instead of tinting; parked out of sight otherwise.
        GameObject* cursor = nullptr;
        // Releases count only over a button that is currently shown.
        bool shownOnly = false;
        // Called when the cursor lands on button `index` (screens that resize it).
        std::function<void(int index, GameObject& cursor)> onCursor;
    };

    static constexpr Vec3 kCursorParked{-1000.0f, 0.0f, 0.0f};

    std::vector<GameObject*> Button;
    std::vector<Rect> buttonRe;

    ScreenButtons() = default;
    explicit ScreenButtons(Settings settings) : settings_(settings) {}

    Settings& settings() { return settings_; }

    // Finds the buttons by name (in the world's active objects) and computes their
    // rectangles. A missing control is reported unless missingIsEmpty.
    void find(World& world, const std::vector<std::string>& names);
    // Measures buttons already in `Button`.
    void computeRects();

    // The pointer in the rectangles' space.
    Vec2 pointerPoint(const Input& input) const;

    // The per-frame handling of one group; writes `selection` on a release.
    void handle(const Input& input, const Group& group, int& selection);

    // Tints every button of a group with the normal colour.
    void resetTints(const Group& group);

private:
    void tint(int index, Color color);

    Settings settings_;
};
