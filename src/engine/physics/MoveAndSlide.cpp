/*
 * Moves a body at once, outside the physics step, stopping at solid shapes and sliding along them.
 * Each pass casts the body's solid fixtures along the remaining move, goes up to the earliest hit
 * and turns what is left along the surface. The end position is written to both the body and its
 * object.
 */
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

class Candidates : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// fraction is the free share of the move, 1 when nothing is in the way. One Hit is shared by the
// casts of a pass, so it ends up holding the earliest.
struct Hit {
    float fraction = 1.0f;
    b2Vec2 normal{0, 0};
    bool any = false;
};

// The first thing `mover` (shape of a body at xf) hits when moved by `move`.
void castAgainst(b2World& world, const b2Fixture& mover, const b2Transform& xf, b2Vec2 move, Hit& hit) {
    const b2Shape* shape = mover.GetShape();
    // The box covers the shape at both ends of the move, so the query also finds what lies
    // between.
    b2AABB from, to;
    shape->ComputeAABB(&from, xf, 0);
    shape->ComputeAABB(&to, b2Transform(xf.p + move, xf.q), 0);
    b2AABB sweep;
    sweep.Combine(from, to);
    const float grow = PhysicsWorld::kSkin + PhysicsWorld::kContactOffset;
    sweep.lowerBound -= b2Vec2(grow, grow);
    sweep.upperBound += b2Vec2(grow, grow);
    Candidates query;
    world.QueryAABB(&query, sweep);
    const float length = move.Length();
    for (b2Fixture* g : query.found) {
        if (g->GetBody() == mover.GetBody() || g->IsSensor() || !g->GetUserData().pointer) continue;
        b2DistanceInput d;
        d.proxyA.Set(g->GetShape(), 0);
        d.proxyB.Set(shape, 0);
        d.transformA = g->GetBody()->GetTransform();
        d.transformB = xf;
        // Radii are left out and subtracted below, so the two closest points stay apart and still
        // give a direction when only the rounded edges overlap.
        d.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &d);
        const float radii = d.proxyA.m_radius + d.proxyB.m_radius;
        if (out.distance - radii < PhysicsWorld::kSkin) {
            // Already touching: it blocks only the part of the move that goes into it.
            if (out.distance <= 1e-6f) continue;  // sunk in: let it get out
            b2Vec2 n = out.pointB - out.pointA;
            n.Normalize();
            // Moves along or away from the surface pass; the tolerance grows with the length, so
            // rounding does not block a slide. The first blocker found keeps its normal.
            if (b2Dot(move, n) < -1e-6f * length && hit.fraction > 0.0f) {
                hit.fraction = 0.0f;
                hit.normal = n;
                hit.any = true;
            }
            continue;
        }
        b2ShapeCastInput in;
        in.proxyA.Set(g->GetShape(), 0);
        in.proxyB.Set(shape, 0);
        in.transformA = g->GetBody()->GetTransform();
        in.transformB = xf;
        // Only the mover travels, so lambda is a share of this move and compares directly with
        // fraction.
        in.translationB = move;
        b2ShapeCastOutput cast;
        if (b2ShapeCast(&cast, &in) && cast.lambda < hit.fraction) {
            hit.fraction = cast.lambda;
            hit.normal = cast.normal;
            hit.any = true;
        }
    }
}

}  // namespace

Vec2 PhysicsWorld::moveAndSlide(b2Body& body, Vec2 delta) {
    // Only the mover is brought up to date: the rest of the world is as of the last
    // step (plus whatever was moved through this call), which keeps many movers cheap.
    if (auto* owner = reinterpret_cast<GameObject*>(body.GetUserData().pointer))
        if (auto* rb = owner->getComponent<Rigidbody2D>(); rb && rb->body_ == &body) syncRigidbody(*rb);
    // Colliders are gathered first, once each, because rebuilding shapes would change the fixture
    // list being walked.
    std::vector<Collider2D*> own;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            c && std::find(own.begin(), own.end(), c) == own.end())
            own.push_back(c);
    for (Collider2D* c : own) syncCollider(*c);
    b2Transform xf = body.GetTransform();
    const b2Vec2 start = xf.p;
    b2Vec2 remaining(delta.x, delta.y);
    // A NaN or infinite move is refused before it can reach the body's position.
    if (!std::isfinite(remaining.x) || !std::isfinite(remaining.y)) return {0, 0};

    std::vector<const b2Fixture*> solid;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) solid.push_back(f);

    // A corner needs one pass for each surface; whatever is left after four is dropped.
    for (int pass = 0; pass < 4; ++pass) {
        const float length = remaining.Length();
        // Also keeps the division below away from zero.
        if (length < 1e-6f) break;
        if (solid.empty()) {
            xf.p += remaining;
            break;
        }
        const b2Vec2 dir = (1.0f / length) * remaining;
        Hit hit;
        for (const b2Fixture* f : solid) castAgainst(*world_, *f, xf, remaining, hit);
        float travel = length * hit.fraction;
        // Stops kSkin short of the surface, but never moves backwards when already closer than
        // that.
        if (hit.any) travel = std::max(0.0f, travel - kSkin);
        xf.p += travel * dir;
        if (!hit.any) break;
        b2Vec2 n = hit.normal;
        if (b2Dot(n, dir) > 0.0f) n = -n;
        // Keep the part of the rest of the move that runs along the surface.
        const b2Vec2 rest = remaining - travel * dir;
        // Leaving the skin aside, a move of (3, -4) that meets a floor halfway has (1.5, -2) left;
        // with the normal (0, 1) the downward part goes and (1.5, 0) remains for the next pass.
        remaining = rest - b2Dot(rest, n) * n;
    }

    body.SetTransform(xf.p, body.GetAngle());
    // The object follows the body and keeps its own z, which the physics does not know.
    if (auto* owner = reinterpret_cast<GameObject*>(body.GetUserData().pointer))
        owner->setPosition({xf.p.x, xf.p.y, owner->position().z});
    // The distance really covered, which lets the caller see how much of delta was blocked.
    return {xf.p.x - start.x, xf.p.y - start.y};
}
