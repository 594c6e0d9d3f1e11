/*
 * Drives the skill-name banner: waking finds the picture and the text, and main starts a routine
 * that sets the name, paints both at full alpha, waits and fades them together.
 */
#include "battle/SkillWindow.h"

#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const auto registration = ComponentType<SkillWindow>("SkillWindow");
}  // namespace

void SkillWindow::awake() {
    nameText = gameObject().findChild("Text");
    color1 = gameObject().getComponent<Image>();
    color2 = nameText ? nameText->getComponent<Text>() : nullptr;
}

void SkillWindow::main(const std::string& skillName) {
    // Without this stop the older routine would keep painting its lower alpha over the new name.
    if (running_) stopRoutine(running_);
    running_ = startRoutine(colorChange(skillName));
}

void SkillWindow::paint(float alpha) {
    if (color1) color1->color = {1, 1, 1, alpha};
    if (color2) color2->color = {1, 1, 1, alpha};
}

Routine SkillWindow::colorChange(std::string skillName) {
    if (color2) color2->text = skillName;
    paint(1.0f);
    co_await frames(kHoldFrames);
    for (int i = 1; i <= kFadeFrames; ++i) {
        paint(static_cast<float>(kFadeFrames - i) / kFadeFrames);
        co_await nextFrame();
    }
}
