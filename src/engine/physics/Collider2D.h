#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"

class b2Body;
class b2Fixture;
class PhysicsWorld;
class Rigidbody2D;

// Where a collider puts its shapes: points are in the collider object's local units
// (scale and rotation included); the physics world turns them into the body's frame.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void box(Vec2 center, Vec2 size) = 0;
    virtual void circle(Vec2 center, float radius) = 0;
};

// A collision shape on an object. With a Rigidbody2D on the object (or above it) the
// shape moves with that body; without one it is a static shape that follows the
// object when code moves it. A trigger reports overlaps and blocks nothing.
// Turning the component off removes the shape (and ends its contacts, with exit
// notices); fields may be changed at any time and take effect at the next step.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;

    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    // The body the shape is on, when it has a live Rigidbody2D.
    Rigidbody2D* attachedRigidbody() const;
    // Unique for the process: orders contact notices deterministically.
    uint64_t serial() const { return serial_; }
    bool hasShapes() const { return !fixtures_.empty(); }

protected:
    void onEnable() override;
    void onDisable() override;

    virtual void buildShapes(ShapeSink& sink) const = 0;
    // Values that, when changed, mean the shapes must be rebuilt.
    virtual void appendSignature(std::vector<float>& out) const = 0;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;     // the body the fixtures are on
    b2Body* ownBody_ = nullptr;  // the static body made for this collider alone
    std::vector<b2Fixture*> fixtures_;
    std::vector<float> builtSignature_;
    bool builtTrigger_ = false;
    uint64_t serial_ = 0;
};
