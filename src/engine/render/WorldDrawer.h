#pragma once

#include <functional>

class RenderTarget;
class World;

#include "engine/core/Color.h"

// Draws one frame of a world into a target: the installed drawer (the cameras, see
// installWorldRenderer), then the screen layers. The drawer paints every pixel of
// the frame, so the frame is cleared once; without a drawer it is cleared to the
// backdrop colour.
using WorldDrawer = std::function<void(World&, RenderTarget&)>;

// Where nothing is drawn at all (no camera).
inline Color worldBackdrop() { return Color{0.08f, 0.09f, 0.14f, 1.0f}; }

void setWorldDrawer(WorldDrawer drawer);
void drawWorld(World& world, RenderTarget& target);
