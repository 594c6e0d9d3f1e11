#pragma once

#include <string>

#include "engine/object/Component.h"

class Image;
class Text;

// A skill-name banner: shows a name at full strength, holds it, then fades it out.
// A new name replaces the running fade, so it always gets its own full time.
class SkillWindow : public Component {
public:
    GameObject* nameText = nullptr;  // the child "Text"
    Image* color1 = nullptr;         // the banner's own picture
    Text* color2 = nullptr;          // the text of nameText

    static constexpr int kHoldFrames = 50;
    static constexpr int kFadeFrames = 50;

    SkillWindow() = default;
    SkillWindow(const SkillWindow& other) : Component(other) {}

    void main(const std::string& skillName);

protected:
    void awake() override;

private:
    Routine colorChange(std::string skillName);
    void paint(float alpha);

    RoutineId running_ = 0;  // the fade now showing; a new name stops it
};
