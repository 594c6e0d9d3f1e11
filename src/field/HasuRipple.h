#pragma once

#include "engine/object/Component.h"

// The ring a lotus leaf leaves on the water: it widens, fades and removes itself,
// so a long ride never piles up objects.
class HasuRipple : public Component {
public:
    float lifetime = 1.0f;  // seconds from appearing to gone
    float grow = 1.8f;      // how many times wider it ends than it starts

protected:
    void start() override;

private:
    Routine spread();
};
