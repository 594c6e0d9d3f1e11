#pragma once

#include <string>

#include "engine/core/Vec.h"
#include "engine/routine/Routine.h"

class GameObject;
class Input;
class RectTransform;
class Text;
class World;

// The field's one message window on the canvas: a name box, a frame and the
// text. It is never created or destroyed; showing moves its three parts to
// their places on the screen and hiding moves them far below it.
class MessageWindow {
public:
    GameObject* M_name = nullptr;
    GameObject* M_message = nullptr;
    GameObject* M_text = nullptr;
    Text* nameText = nullptr;
    Text* messageText = nullptr;
    RectTransform* nameRect = nullptr;
    RectTransform* messageRect = nullptr;
    RectTransform* textRect = nullptr;

    static constexpr Vec3 kNameShown{-274.0f, 135.0f, 0.0f};
    static constexpr Vec3 kNameHidden{-279.5f, -1500.0f, 0.0f};
    static constexpr Vec3 kMessageShown{0.0f, 45.0f, 0.0f};
    static constexpr Vec3 kMessageHidden{0.0f, -1500.0f, 0.0f};
    static constexpr Vec3 kTextShown{4.2f, 23.0f, 0.0f};
    static constexpr Vec3 kTextHidden{4.2f, -1500.0f, 0.0f};

    // Finds "M_name", "M_message" and "M_text" among the world's active objects.
    void find(World& world);
    bool found() const { return M_name && M_message && M_text; }

    void setName(const std::string& name);
    void setMessage(const std::string& text);
    // Sets both texts and brings the window on screen.
    void show(const std::string& name, const std::string& text);
    void showWindow();
    void hide();
    bool shown() const;

    // Waits for the player to read on: the press that opened the message is
    // let go first, then a Z press or a touch, then both let go.
    static Routine acknowledge(const Input& input);
};
