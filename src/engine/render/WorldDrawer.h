#pragma once

#include <functional>

class RenderTarget;
class World;

// Draws one frame of a world into a target: cleared to the backdrop colour, then the
// installed drawer (the cameras, see installWorldRenderer), then the screen layers.
using WorldDrawer = std::function<void(World&, RenderTarget&)>;

void setWorldDrawer(WorldDrawer drawer);
void drawWorld(World& world, RenderTarget& target);
