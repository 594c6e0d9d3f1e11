#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// The layout rectangle of a user-interface object: a size in the units of its
// parent's space around the object's position. The pivot is the point of the
// rectangle the position names, normalised: the centre (0.5, 0.5) unless a bar
// wants to grow from its left end (0, 0.5). The position, scale and nesting are
// the object's own transform under the canvas.
class RectTransform : public Component {
public:
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};

    // The rectangle in the object's own space.
    Rect localRect() const { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }
};

// The size of the object's layout rectangle, (0, 0) without one.
Vec2 rectSizeOf(const GameObject& object);
// The rectangle in the object's own space; empty at (0, 0) without one.
Rect localRectOf(const GameObject& object);
// Sets it, adding the rectangle when the object has none.
void setRectSize(GameObject& object, Vec2 size);
