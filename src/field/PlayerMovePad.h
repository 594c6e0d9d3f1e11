#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// Shows the touch pad the player steers with: a ring at the pad's place, a knob
// that follows the finger on the pad and eases back when let go, and a mark
// where the finger holds the map. It only shows; steering is the player's own.
class TouchPadView : public Component {
public:
    GameObject* ring = nullptr;
    GameObject* knob = nullptr;
    GameObject* mark = nullptr;
    // Share of the way back to the centre the knob covers each frame once let go.
    float easeBack = 0.35f;

protected:
    void start() override;
    void update() override;

private:
    void tint(GameObject* o, float alpha);
    Vec2 knobAt_;
};
