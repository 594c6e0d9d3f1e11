#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/object/World.h"

class b2Body;
class b2World;
class Collider2D;
class ContactTracker;
class GameObject;
class Rigidbody2D;

// The 2D physics of one World: bodies and shapes for the Rigidbody2D and collider
// components, stepped from the world's physics clock. After each step it reports
// contacts that began and ended: a trigger overlap or a solid touch between two
// colliders is sent once to the components of each of the two objects, naming the
// other (Component::onTriggerEnter/Exit, onCollisionEnter/Exit). Pairs of shapes
// that can never move (both static) are not reported.
class PhysicsWorld final : public PhysicsStepper {
public:
    // Solid shapes this close count as touching.
    static constexpr float kContactOffset = 0.02f;
    // moveAndSlide keeps this far from what it stops at.
    static constexpr float kSkin = 0.01f;

    // The physics of a world, made and hooked to its physics clock on first use.
    static PhysicsWorld& of(World& world);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    void step(float dt) override;
    // No body that can move (every Rigidbody2D static or off) and no pair touching.
    bool atRest() const override;
    // Pushes component fields and object moves into the bodies (before a step or a query).
    void sync();

    // Moves `body` by delta, stopping at solid shapes of other bodies and sliding along
    // them. Returns the distance moved.
    Vec2 moveAndSlide(b2Body& body, Vec2 delta);
    // The solid or trigger collider under a world point (nullptr when none).
    Collider2D* overlapPoint(Vec2 point) const;

    b2World& box2d() { return *world_; }
    World& world() { return owner_; }
    size_t bodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addRigidbody(Rigidbody2D& rb);
    void removeRigidbody(Rigidbody2D& rb);

    void syncRigidbody(Rigidbody2D& rb);
    void syncCollider(Collider2D& c);
    void dropShapes(Collider2D& c);
    void buildShapes(Collider2D& c, b2Body& body, const GameObject& frame);
    void refreshMass(Rigidbody2D& rb);
    void writeBack();

    World& owner_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> rigidbodies_;
};

// Hooks physics to a world's physics steps (also done on first use of a physics component).
PhysicsWorld& installPhysics(World& world);
