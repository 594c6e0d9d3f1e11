/*
 * Mirrors a world's rigidbodies and colliders in a Box2D world. Each step first pushes changed
 * fields and moved objects into Box2D through sync, then simulates, then copies body poses back to
 * the objects and finally lets the contact tracker report changes. Components join and leave
 * through the add and remove methods, which keep their physics_ and body_ pointers in step with
 * what Box2D holds. A collider's shapes sit either on its rigidbody's body or on a static body
 * made for it alone, and syncCollider moves them between the two.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Degrees per radian: multiplying turns Box2D angles into object degrees, dividing goes the other
// way, so 90 / kDegrees is about 1.571.
constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Worlds are not told when a world goes away, so physics worlds are kept here and
// found through the world's services; a new world at the address of a dead one has
// empty services and gets a fresh physics world.
std::map<World*, std::unique_ptr<PhysicsWorld>>& physicsWorlds() {
    static std::map<World*, std::unique_ptr<PhysicsWorld>> worlds;
    return worlds;
}

// Position and rotation only. A body frame has no scale, so scale has to go into the shape points
// instead.
b2Transform frameOf(const GameObject& o) {
    const Vec3 p = o.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(o.rotation() / kDegrees));
}

b2BodyType typeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

bool movedApart(const GameObject& o, const b2Body& b) {
    const Vec3 p = o.position();
    const b2Vec2 q = b.GetPosition();
    // The margin grows with distance from the origin, as float rounding does: 0.000004 near the
    // origin, 0.004 at 1000 units.
    const float tolerance = 1e-6f * std::max({1.0f, std::fabs(p.x), std::fabs(p.y)}) * 4.0f;
    if (std::fabs(p.x - q.x) > tolerance || std::fabs(p.y - q.y) > tolerance) return true;
    // Angles are compared modulo a full turn, since a body's angle can run past 360. An object at
    // 350 and a body at -10 differ by 360, which becomes 0; a difference of -359 becomes 1.
    float d = std::fmod(o.rotation() - b.GetAngle() * kDegrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return std::fabs(d) > 1e-3f;
}

// Shapes given in the collider object's local units, placed on a body whose frame
// is the transform of another (or the same) object.
class BodySink final : public ShapeSink {
public:
    BodySink(const GameObject& shapes, b2Transform frame, b2Body& body, const Collider2D& c,
             std::vector<b2Fixture*>& out)
        : shapes_(shapes), frame_(frame), body_(body), collider_(c), out_(out) {}

    void box(Vec2 center, Vec2 size) override {
        // Written as negated tests so that NaN fails them as well. Negative sizes pass, because
        // only the magnitude counts.
        if (!(std::fabs(size.x) > 1e-3f) || !(std::fabs(size.y) > 1e-3f)) return;
        const Vec2 h{size.x / 2, size.y / 2};
        // Each corner is transformed on its own, so scale, rotation and any skew from parents end
        // up in the points. A box 2 wide on an object scaled by 3 in x reaches from -3 to 3 around
        // its centre.
        b2Vec2 pts[4] = {toBody({center.x - h.x, center.y - h.y}), toBody({center.x + h.x, center.y - h.y}),
                         toBody({center.x + h.x, center.y + h.y}), toBody({center.x - h.x, center.y + h.y})};
        for (auto& p : pts)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        b2PolygonShape poly;
        // Set builds a convex hull from the points, so a mirroring scale that reverses the corner
        // order does no harm.
        poly.Set(pts, 4);
        add(poly);
    }

    void circle(Vec2 center, float radius) override {
        const Vec3 s = shapes_.lossyScale();
        // A circle cannot be stretched into an ellipse, so the larger axis wins whatever its sign:
        // radius 0.5 at scale (2, -3) gives 1.5.
        const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
        if (!(r > 1e-3f) || !std::isfinite(r)) return;
        b2CircleShape c;
        c.m_p = toBody(center);
        c.m_radius = r;
        add(c);
    }

private:
    b2Vec2 toBody(Vec2 local) const {
        const Vec3 w = shapes_.localToWorld({local.x, local.y, 0});
        // From local to world, then back by the inverse of the body frame, which also covers a
        // collider on a child of the body's object.
        return b2MulT(frame_, b2Vec2(w.x, w.y));
    }
    void add(const b2Shape& shape) {
        if (out_.size() >= 100000) return;
        b2FixtureDef def;
        def.shape = &shape;
        // Negative values become 0. With 0 as the first argument, std::max also returns 0 for NaN.
        def.density = std::max(0.0f, collider_.density);
        def.friction = std::max(0.0f, collider_.friction);
        def.restitution = std::max(0.0f, collider_.bounciness);
        def.isSensor = collider_.isTrigger;
        // overlapPoint gets from a fixture to its collider through this pointer. The bodies' user
        // data holds the GameObject instead.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
        out_.push_back(body_.CreateFixture(&def));
    }

    const GameObject& shapes_;
    b2Transform frame_;
    b2Body& body_;
    const Collider2D& collider_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace

PhysicsWorld& PhysicsWorld::of(World& world) {
    // One physics world per World: the first call builds and registers it, later calls find it in
    // the services.
    if (PhysicsWorld* found = world.services().find<PhysicsWorld>()) return *found;
    auto made = std::make_unique<PhysicsWorld>(world);
    PhysicsWorld* raw = made.get();
    // Replaces the entry a dead world at the same address may have left, which destroys that older
    // physics world.
    physicsWorlds()[&world] = std::move(made);
    world.services().add<PhysicsWorld>("physics", raw);
    world.setPhysics(raw);
    return *raw;
}

PhysicsWorld& installPhysics(World& world) { return PhysicsWorld::of(world); }

PhysicsWorld::PhysicsWorld(World& world)
    : owner_(world), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      contacts_(std::make_unique<ContactTracker>(*world_)) {}

PhysicsWorld::~PhysicsWorld() {
    // Box2D frees bodies and fixtures together with its world, so components that outlive it must
    // not keep pointers to them.
    for (Collider2D* c : colliders_) {
        c->physics_ = nullptr;
        c->body_ = c->ownBody_ = nullptr;
        c->fixtures_.clear();
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
    }
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(world_->GetBodyCount()); }

void PhysicsWorld::addRigidbody(Rigidbody2D& rb) {
    rigidbodies_.push_back(&rb);
    rb.physics_ = this;
    b2BodyDef def;
    def.type = typeOf(rb.bodyType);
    const b2Transform xf = frameOf(rb.gameObject());
    def.position = xf.p;
    def.angle = xf.q.GetAngle();
    // The velocity that removeRigidbody saved, or one set before the body existed, carries over to
    // the new body.
    def.linearVelocity = b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
    def.angularVelocity = rb.pendingAngularVelocity_ / kDegrees;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = std::max(0.0f, rb.linearDrag);
    def.angularDamping = std::max(0.0f, rb.angularDrag);
    def.fixedRotation = rb.fixedRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb.gameObject());
    rb.body_ = world_->CreateBody(&def);
    // Marks the mass as not yet applied.
    rb.appliedMass_ = -1.0f;
    // Colliders already live on the object move onto the new body.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->attachedRigidbody() == &rb) syncCollider(*colliders_[i]);
    refreshMass(rb);
}

void PhysicsWorld::removeRigidbody(Rigidbody2D& rb) {
    if (rb.body_) {
        const b2Vec2 v = rb.body_->GetLinearVelocity();
        rb.pendingVelocity_ = {v.x, v.y};
        rb.pendingAngularVelocity_ = rb.body_->GetAngularVelocity() * kDegrees;
        // The shapes come off first: destroying the body would free its fixtures while the
        // colliders still pointed at them.
        std::vector<Collider2D*> moved;
        for (Collider2D* c : colliders_)
            if (c->body_ == rb.body_) {
                dropShapes(*c);
                moved.push_back(c);
            }
        world_->DestroyBody(rb.body_);
        // Cleared before the colliders sync again, so that none of them can be put back on the
        // destroyed body.
        rb.body_ = nullptr;
        std::erase(rigidbodies_, &rb);
        // Their shapes stay in the world, now static.
        for (Collider2D* c : moved) syncCollider(*c);
    }
    std::erase(rigidbodies_, &rb);
    rb.physics_ = nullptr;
}

void PhysicsWorld::addCollider(Collider2D& c) {
    colliders_.push_back(&c);
    c.physics_ = this;
    syncCollider(c);
}

void PhysicsWorld::removeCollider(Collider2D& c) {
    std::erase(colliders_, &c);
    // The pairs end here, while the collider still has its body and shapes.
    contacts_->forget(c);
    Rigidbody2D* rb = nullptr;
    // Looked up now because body_ is cleared below; the rigidbody left behind needs its mass
    // worked out again without these shapes.
    for (Rigidbody2D* r : rigidbodies_)
        if (r->body_ && r->body_ == c.body_) rb = r;
    if (c.ownBody_) {
        // The body is this collider's alone: it goes whole, fixtures and all.
        world_->DestroyBody(c.ownBody_);
        c.fixtures_.clear();
        c.builtSignature_.clear();
        c.body_ = nullptr;
    } else {
        dropShapes(c);
    }
    c.ownBody_ = nullptr;
    c.physics_ = nullptr;
    if (rb) refreshMass(*rb);
}

void PhysicsWorld::dropShapes(Collider2D& c) {
    // Newest first: a body keeps its fixtures newest at the head of a list that
    // each destroy searches, so this order finds every one at once.
    if (c.body_)
        for (auto f = c.fixtures_.rbegin(); f != c.fixtures_.rend(); ++f) c.body_->DestroyFixture(*f);
    // With the body and signature cleared, the next syncCollider sees a difference and builds the
    // shapes again.
    c.fixtures_.clear();
    c.builtSignature_.clear();
    c.body_ = nullptr;
}

void PhysicsWorld::buildShapes(Collider2D& c, b2Body& body, const GameObject& frame) {
    // The sink appends to fixtures_, so the caller must have emptied it with dropShapes. body_ is
    // set even if no shape was accepted, so a degenerate collider is not rebuilt on each step.
    BodySink sink(c.gameObject(), frameOf(frame), body, c, c.fixtures_);
    c.buildShapes(sink);
    c.body_ = &body;
    c.builtTrigger_ = c.isTrigger;
}

void PhysicsWorld::refreshMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D first works out mass, centre and inertia from the fixtures' densities. The result is
    // then scaled to the requested mass, so density decides only how weight is spread.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float want = rb.mass > 0.0f && std::isfinite(rb.mass) ? rb.mass : 1.0f;
    if (md.mass > 0.0f) {
        // If the fixtures weigh 4 with inertia 2 and the wanted mass is 1, the ratio is 0.25 and
        // the inertia becomes 0.5. The centre of mass stays where it was.
        const float ratio = want / md.mass;
        md.mass = want;
        md.I *= ratio;
    } else {
        // No weight from the shapes: the mass sits at the body's origin, with half its value as
        // inertia, so mass 3 gets 1.5.
        md.mass = want;
        md.center = b2Vec2(0, 0);
        md.I = want * 0.5f;
    }
    if (rb.fixedRotation) md.I = 0.0f;
    b->SetMassData(&md);
    // Stores the field as written, not the value used. A mass of 0 is simulated as 1, yet still
    // compares equal in syncRigidbody and is not applied again on each step.
    rb.appliedMass_ = rb.mass;
}

void PhysicsWorld::syncRigidbody(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    const b2BodyType type = typeOf(rb.bodyType);
    if (b->GetType() != type) {
        b->SetType(type);
        // SetType here and SetFixedRotation below make Box2D recompute the mass from densities,
        // which loses the one set by refreshMass; -1 forces it to be applied again.
        rb.appliedMass_ = -1.0f;
    }
    if (b->GetGravityScale() != rb.gravityScale) b->SetGravityScale(rb.gravityScale);
    if (b->GetLinearDamping() != rb.linearDrag) b->SetLinearDamping(std::max(0.0f, rb.linearDrag));
    if (b->GetAngularDamping() != rb.angularDrag) b->SetAngularDamping(std::max(0.0f, rb.angularDrag));
    if (b->IsFixedRotation() != rb.fixedRotation) {
        b->SetFixedRotation(rb.fixedRotation);
        rb.appliedMass_ = -1.0f;
    }
    if (rb.appliedMass_ != rb.mass) refreshMass(rb);
    // writeBack left object and body at the same pose, so a gap means code has moved the object
    // since. Only then is the body teleported; its velocity is kept.
    if (movedApart(rb.gameObject(), *b)) {
        const b2Transform xf = frameOf(rb.gameObject());
        b->SetTransform(xf.p, xf.q.GetAngle());
    }
}

void PhysicsWorld::syncCollider(Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    const GameObject& frame = rb ? rb->gameObject() : c.gameObject();

    std::vector<float> sig;
    {
        const b2Transform f = frameOf(frame);
        // Three points seen from the body's frame pin down the collider's offset, rotation and
        // scale relative to it. At scale (2, 1) on the body's own object they are (0,0), (2,0) and
        // (0,1). Moving the body and collider together changes none of them in principle.
        for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}}) {
            const Vec3 w = c.gameObject().localToWorld({p.x, p.y, 0});
            const b2Vec2 q = b2MulT(f, b2Vec2(w.x, w.y));
            sig.push_back(q.x);
            sig.push_back(q.y);
        }
        // These values are baked into the fixtures, so changing one means a rebuild. isTrigger is
        // left out because it can be switched in place below.
        sig.insert(sig.end(), {c.offset.x, c.offset.y, c.friction, c.bounciness, c.density});
        c.appendSignature(sig);
    }

    b2Body* want = rb ? rb->body_ : nullptr;
    // With no rigidbody body to sit on, the collider gets a static one that follows its object.
    // Moving that body leaves the signature alone, so the shapes need not be rebuilt.
    if (!want) {
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            const b2Transform xf = frameOf(c.gameObject());
            def.position = xf.p;
            def.angle = xf.q.GetAngle();
            def.userData.pointer = reinterpret_cast<uintptr_t>(&c.gameObject());
            c.ownBody_ = world_->CreateBody(&def);
        } else if (movedApart(c.gameObject(), *c.ownBody_)) {
            const b2Transform xf = frameOf(c.gameObject());
            c.ownBody_->SetTransform(xf.p, xf.q.GetAngle());
        }
        want = c.ownBody_;
    } else if (c.ownBody_) {
        // A rigidbody has appeared: the shapes leave the private body before it is destroyed, and
        // the block below builds them on the new one.
        dropShapes(c);
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }

    if (c.body_ != want || sig != c.builtSignature_) {
        // The old owner must be found before dropShapes clears body_. Both it and the new owner
        // need fresh masses, since their sets of shapes have changed.
        Rigidbody2D* oldRb = nullptr;
        for (Rigidbody2D* r : rigidbodies_)
            if (r->body_ && r->body_ == c.body_) oldRb = r;
        dropShapes(c);
        buildShapes(c, *want, frame);
        c.builtSignature_ = std::move(sig);
        if (oldRb && oldRb != rb) refreshMass(*oldRb);
        if (rb) refreshMass(*rb);
    } else if (c.builtTrigger_ != c.isTrigger) {
        for (b2Fixture* f : c.fixtures_) f->SetSensor(c.isTrigger);
        c.builtTrigger_ = c.isTrigger;
    }
}

void PhysicsWorld::sync() {
    // Walked by index with the size read on each turn, as in the loop over colliders below.
    for (size_t i = 0; i < rigidbodies_.size(); ++i) syncRigidbody(*rigidbodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
}

void PhysicsWorld::writeBack() {
    for (Rigidbody2D* rb : rigidbodies_) {
        b2Body* b = rb->body_;
        // Static and sleeping bodies have not been moved by the step, so their objects are left
        // untouched.
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        GameObject& o = rb->gameObject();
        const b2Vec2 p = b->GetPosition();
        // Physics is flat: the object keeps its own z.
        o.setPosition({p.x, p.y, o.position().z});
        if (!rb->fixedRotation) o.setRotation(b->GetAngle() * kDegrees);
    }
}

void PhysicsWorld::step(float dt) {
    // Also turns away NaN, which a plain dt <= 0 test would let through.
    if (!(dt > 0.0f)) return;
    sync();
    struct Restore {
        b2Body* body;
        b2Vec2 velocity;
    };
    std::vector<Restore> restores;
    for (Rigidbody2D* rb : rigidbodies_) {
        if (!rb->pendingMove_ || !rb->body_) continue;
        const Vec2 target = *rb->pendingMove_;
        rb->pendingMove_.reset();
        b2Body* b = rb->body_;
        restores.push_back({b, b->GetLinearVelocity()});
        // A pending move becomes the velocity that covers the distance in one step: from x 1 to
        // 1.5 with dt 0.02 is 25 units per second. The body thus travels through the simulation
        // instead of jumping, and a dynamic one can be stopped on its way.
        b->SetLinearVelocity(b2Vec2((target.x - b->GetPosition().x) / dt, (target.y - b->GetPosition().y) / dt));
        b->SetAwake(true);
    }
    // 8 velocity and 3 position iterations for the solver.
    world_->Step(dt, 8, 3);
    // Gives back the velocity from before the move; whatever the step did to that body's linear
    // velocity is discarded.
    for (auto& r : restores) r.body->SetLinearVelocity(r.velocity);
    writeBack();
    // Runs last so that handlers of contact notices see objects at their new positions.
    contacts_->update(colliders_);
}

// A strict test: a dynamic or kinematic body counts as unrest even while asleep, and so does any
// touching pair. World::idleThrough skips frames only when this returns true.
bool PhysicsWorld::atRest() const {
    if (contacts_->pairCount() > 0) return false;
    for (const Rigidbody2D* rb : rigidbodies_)
        if (rb->pendingMove_ || (rb->body_ && rb->body_->GetType() != b2_staticBody)) return false;
    return true;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point) const {
    class Hit : public b2QueryCallback {
    public:
        b2Vec2 p;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            // The box query works on bounds and can offer shapes that merely lie near, so each is
            // tested exactly. Returning true asks for the next candidate, false ends the query.
            if (!f->TestPoint(p)) return true;
            found = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            return false;
        }
    } hit;
    hit.p = b2Vec2(point.x, point.y);
    b2AABB box;
    box.lowerBound = hit.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = hit.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&hit, box);
    // Null when nothing covers the point. Among overlapping shapes the first one the query reports
    // wins, triggers included. Poses are those Box2D holds, so an object moved since the last sync
    // is still found at its old place.
    return hit.found;
}
