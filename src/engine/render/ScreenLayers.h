#pragma once

#include <functional>

class RenderTarget;
class World;

// Screen-space drawing over the world: every frame the world drawer draws all
// cameras first, then every screen layer in ascending order (equal orders in the
// order they were added). The UI canvas is one.
using ScreenLayer = std::function<void(World&, RenderTarget&)>;

// Returns an id for removeScreenLayer.
int addScreenLayer(int order, ScreenLayer layer);
void removeScreenLayer(int id);
void drawScreenLayers(World& world, RenderTarget& target);
