#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/routine/Routine.h"
#include "ui/ScreenButtons.h"

class Input;
class MessageWindow;
class Text;
class World;

// The choice window "SelectWindow": six buttons "Select1" ... "Select6" and the
// cursor "SelectCursor". Choices are picked with the pointer only; a release
// over a button with text picks it.
class MessageWindowChoice {
public:
    static constexpr int kButtonCount = 6;
    static constexpr Vec3 kShown{0.0f, -332.0f, 0.0f};
    static constexpr Vec3 kHidden{0.0f, -1400.0f, 0.0f};

    GameObject* selectWin = nullptr;
    GameObject* selectCursor = nullptr;
    // The canvas the hit rectangles are measured in (no camera draws it).
    GameObject* canvas = nullptr;
    // 0: no choice is live; 1: the buttons take the pointer.
    int mode = 0;
    // The button picked, -1 while none.
    int selectButtonNum = -1;

    // Finds the window, its buttons and cursor; `canvasObject` is the field canvas.
    void find(World& world, GameObject* canvasObject);
    bool found() const { return selectWin != nullptr; }
    const std::vector<GameObject*>& buttons() const { return buttons_.Button; }
    const std::vector<Rect>& buttonRects() const { return buttons_.buttonRe; }

    // Offers up to six choices and waits for one; then hides this window and the
    // message window. The caller reads `selectButtonNum`.
    Routine offer(const Input& input, std::vector<std::string> choices, MessageWindow& message);

    // The per-frame pointer handling while a choice is live (the offer runs it
    // itself; calling it again in the same frame changes nothing).
    void handlePointer(const Input& input);

private:
    void showButtons(const std::vector<std::string>& choices);
    Text* textOf(int button) const;
    void setPlate(int button, bool shown);

    ScreenButtons buttons_;
};
