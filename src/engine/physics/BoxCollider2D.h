#pragma once

#include "engine/physics/Collider2D.h"

// A rectangle of `size` centred on the object (plus offset), turning with it.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    void buildShapes(ShapeSink& sink) const override { sink.box(offset, size); }
    void appendSignature(std::vector<float>& out) const override { out.insert(out.end(), {size.x, size.y}); }
};
