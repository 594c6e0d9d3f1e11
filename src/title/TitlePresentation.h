#pragma once

#include "engine/core/Vec.h"
#include "engine/routine/Routine.h"

class GameObject;

// The title's timed moves and shakes of scene objects (frames at 60 per second).

// Moves `obj` by `offset` of its local position over `frameCount` frames after `delay`.
Routine relativeMove(GameObject* obj, Vec3 offset, int frameCount, int delay);
// Moves `obj` to the local position `target`; the distance is measured at the
// call, then covered in equal steps, one per frame, after `delay` frames.
Routine absoluteMove(GameObject* obj, Vec3 target, int frameCount, int delay);
// After `delay` frames, adds cos(speed × i × π / 1000) × scale to the local x
// (axis 0) or y (axis 1) once per frame for i = 0 … frameCount − 1. The offsets
// add up: at speed 500 the object jumps between its start and start + scale.
Routine shake(GameObject* obj, int axis, float speed, int frameCount, float scale, int delay);
