#pragma once

#include "engine/core/Vec.h"

class Camera;
class GameObject;

// A screen point (pixels, origin bottom-left) in the local space of `rect`: a
// canvas or any object on one. Through `camera` where the canvas is drawn by a
// camera, or directly (camera == nullptr) for a canvas drawn over the screen.
Vec2 screenPointToLocal(GameObject& rect, Vec2 screen, const Camera* camera);
