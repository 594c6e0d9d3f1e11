#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// A figure of the opening that glides by `offset` over `frames` frames each time
// it is shown, easing out and growing to `endScale` of its size (the falling
// light that shrinks into the distance). It starts again from where it was placed.
class OpeningDrift : public Component {
public:
    Vec3 offset;
    int frames = 600;
    float endScale = 1.0f;

protected:
    void awake() override;
    void onEnable() override;

private:
    Routine drift();

    Vec3 home_;
    Vec3 homeScale_{1, 1, 1};
};
