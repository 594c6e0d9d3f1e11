#pragma once

#include <functional>

class RenderTarget;
class World;

// Draws one frame of a world into a target. The presentation layer installs the
// real drawer; until then a frame is cleared to the backdrop colour.
using WorldDrawer = std::function<void(World&, RenderTarget&)>;

void setWorldDrawer(WorldDrawer drawer);
void drawWorld(World& world, RenderTarget& target);
