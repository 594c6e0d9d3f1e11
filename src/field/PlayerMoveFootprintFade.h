#pragma once

#include "engine/object/Component.h"

// A footprint or skating trail that fades out and removes itself, so walking in
// sand or on ice never piles up objects.
class FootprintFade : public Component {
public:
    // Seconds from appearing to gone; the last half of it fades.
    float lifetime = 3.0f;

protected:
    void start() override;

private:
    Routine fadeAway();
};
