/*
 * Puts a collider into its world's physics while it is enabled and takes it out when it is
 * disabled or destroyed.
 */
#include "engine/physics/Collider2D.h"

#include <atomic>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
std::atomic<uint64_t> nextSerial{1};
}

// Copies the settings only. The copy starts without body, fixtures or serial, and gets its own
// when enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger(other.isTrigger),
      offset(other.offset),
      friction(other.friction),
      bounciness(other.bounciness),
      density(other.density) {}

Collider2D::~Collider2D() {
    if (physics_) physics_->removeCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The nearest live body wins, starting with the object itself.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body_) return rb;
    return nullptr;
}

void Collider2D::onEnable() {
    // Given once and kept when the collider is switched off and on.
    if (serial_ == 0) serial_ = nextSerial++;
    PhysicsWorld::of(world()).addCollider(*this);
}

void Collider2D::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}
