#pragma once

#include <string>

#include "engine/core/Vec.h"
#include "engine/routine/Routine.h"

class GameObject;
class Input;
class RectTransform;
class Text;
class World;

// The navigator's tutorial box "Tutorial" with its text "TutorialText".
class MessageWindowTutorial {
public:
    GameObject* T_window = nullptr;
    GameObject* T_text = nullptr;
    Text* tutorialText = nullptr;
    RectTransform* tutoRect = nullptr;

    static constexpr Vec3 kShown{0.0f, 344.0f, 0.0f};
    static constexpr Vec3 kHidden{0.0f, -1500.0f, 0.0f};
    // The heading line and an empty line above every tutorial.
    static constexpr const char* kHeading = "●deroのナビゲーション\n\n";

    void find(World& world);
    bool found() const { return T_window != nullptr; }

    void show(const std::string& tutorial);
    void hide();
    // Shows the tutorial, waits until it is read and hides it.
    Routine run(const Input& input, std::string tutorial);
};
