#pragma once

class RenderTarget;
class World;

// Draws every active root canvas of the world over the cameras' picture, in
// ascending sortingOrder and then scene order, each canvas's objects in hierarchy
// order (parents under children, siblings in order). Screen fades draw at their own
// order among the canvases.
void drawCanvases(World& world, RenderTarget& target);

// Adds drawCanvases as a screen layer, once (later calls do nothing).
void installUiCanvas();
