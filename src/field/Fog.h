#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// A fog layer that drifts from its start by `aim` over `speed` frames, jumps
// back and drifts again, for as long as the map is shown.
class Fog : public Component {
public:
    Vec3 pos;
    Vec3 aim;
    GameObject* trans = nullptr;
    int speed = 1000;

    static constexpr Vec3 kDrift{20.0f, -15.0f, 0.0f};

    Routine drift();

protected:
    void awake() override;
};
