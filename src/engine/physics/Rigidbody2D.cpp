/*
 * Lets an object take part in the simulation through a Box2D body that exists while the component
 * is registered with a PhysicsWorld. Enabling registers it; disabling or destroying it removes it.
 * Without a body, velocities live in pending fields, which the physics world uses to create the
 * body and fills again when it removes it. Callers work in degrees, Box2D in radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979f;

const auto registration = ComponentType<Rigidbody2D>("Rigidbody2D")
                              .field("bodyType", &Rigidbody2D::bodyType)
                              .field("mass", &Rigidbody2D::mass)
                              .field("linearDrag", &Rigidbody2D::linearDrag)
                              .field("angularDrag", &Rigidbody2D::angularDrag)
                              .field("gravityScale", &Rigidbody2D::gravityScale)
                              .field("fixedRotation", &Rigidbody2D::fixedRotation);
}  // namespace

bool FieldCodec<RigidbodyType2D, void>::read(const nlohmann::json& j, RigidbodyType2D& out, LoadContext&,
                                             std::string& err) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // Integers follow the enum's order, so 1 is Kinematic. Others fall through to the shared
        // error, and `out` keeps its value on failure.
        if (v >= 0 && v <= 2) {
            out = static_cast<RigidbodyType2D>(v);
            return true;
        }
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Dynamic" || s == "dynamic") out = RigidbodyType2D::Dynamic;
        else if (s == "Kinematic" || s == "kinematic") out = RigidbodyType2D::Kinematic;
        else if (s == "Static" || s == "static") out = RigidbodyType2D::Static;
        else {
            err = "expected \"Dynamic\", \"Kinematic\" or \"Static\"";
            return false;
        }
        return true;
    }
    err = "expected \"Dynamic\", \"Kinematic\" or \"Static\"";
    return false;
}

// Copies the settings but not physics_, body_ or the pending values. The copy starts unregistered
// and gets a body of its own when enabled; sharing the pointer would let two components destroy
// one body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType(o.bodyType),
      mass(o.mass),
      linearDrag(o.linearDrag),
      angularDrag(o.angularDrag),
      gravityScale(o.gravityScale),
      fixedRotation(o.fixedRotation) {}

// The physics world keeps a plain pointer to this component, so it must be told. physics_ is null
// after onDisable or once the physics world is gone.
Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->removeRigidbody(*this);
}

void Rigidbody2D::onEnable() { PhysicsWorld::of(world()).addRigidbody(*this); }

void Rigidbody2D::onDisable() {
    if (physics_) physics_->removeRigidbody(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegrees : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    // Brings changed fields such as mass into the body first, so the push acts on current values:
    // an impulse of 6 on mass 3 adds 2 units per second.
    physics_->syncRigidbody(*this);
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    physics_->syncRigidbody(*this);
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::moveAndSlide(Vec2 delta) {
    // Without a body there is nothing to collide with, so the whole delta is applied.
    if (!body_) {
        const Vec3 p = gameObject().position();
        gameObject().setPosition({p.x + delta.x, p.y + delta.y, p.z});
        return delta;
    }
    return physics_->moveAndSlide(*body_, delta);
}

// Calls before the next step replace each other. A target set while there is no body waits for the
// first step that has one.
void Rigidbody2D::movePosition(Vec2 target) { pendingMove_ = target; }

// With a body this is the body's position, so a move made on the object shows up here after the
// next sync.
Vec2 Rigidbody2D::position() const {
    if (body_) {
        const b2Vec2 p = body_->GetPosition();
        return {p.x, p.y};
    }
    return gameObject().position().xy();
}
