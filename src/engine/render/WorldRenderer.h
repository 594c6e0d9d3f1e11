#pragma once

class RenderTarget;
class World;

// Draws what every active camera of the world sees, in camera order, into the
// camera's viewport. Screen parts no camera covers stay black (the bars of aspect
// fitting). With no camera the frame keeps its backdrop.
void drawCameras(World& world, RenderTarget& target);

// Installs drawCameras as the frame's world drawer (the screen layers follow it).
void installWorldRenderer();
