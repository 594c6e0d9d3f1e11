#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// Fits the camera on the same object to the screen's shape: the design canvas
// keeps its proportions, with black bars above and below or left and right.
class AspectCamera : public Component {
public:
    static Rect fittedViewport(float screenWidth, float screenHeight);

protected:
    void awake() override;
};
