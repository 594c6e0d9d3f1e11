#pragma once

#include "engine/physics/Collider2D.h"

// A circle of `radius` around the object (plus offset); scaled by the larger scale axis.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void buildShapes(ShapeSink& sink) const override { sink.circle(offset, radius); }
    void appendSignature(std::vector<float>& out) const override { out.push_back(radius); }
};
