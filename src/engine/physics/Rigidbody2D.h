#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/object/Component.h"

class b2Body;
class LoadContext;
class PhysicsWorld;
template <class T, class Enable>
struct FieldCodec;

// Dynamic bodies are moved by forces, gravity and contacts; kinematic ones only by
// their velocity or code (they push dynamic bodies and are pushed by nothing);
// static ones do not move by themselves.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D { Force, Impulse };

// A physics body on an object. Its colliders (on the object and its children) move
// with it; after every physics step the object takes the body's position and
// rotation, and code that moves the object moves the body. A top-down world uses
// gravityScale 0.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    bool fixedRotation = false;

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    // World units per second; degrees per second (counter-clockwise).
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Applied during the next step (Force) or at once (Impulse, a change of momentum).
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Moves the body by `delta` now, stopping at solid colliders and sliding along
    // them (triggers never block). Returns the distance actually moved. Meant for
    // characters moved by code every physics step.
    Vec2 moveAndSlide(Vec2 delta);
    // Puts the body at `target` at the next step, through anything in the way.
    void movePosition(Vec2 target);

    Vec2 position() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    // Set before the body exists (fields set in awake or before enabling).
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
    std::optional<Vec2> pendingMove_;
    float appliedMass_ = -1.0f;
};

// Scene files write body types as "Dynamic", "Kinematic", "Static" (or 0, 1, 2).
template <>
struct FieldCodec<RigidbodyType2D, void> {
    static bool read(const nlohmann::json& j, RigidbodyType2D& out, LoadContext& ctx, std::string& err);
};
