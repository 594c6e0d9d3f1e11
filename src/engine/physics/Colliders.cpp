/*
 * Registers the box and circle colliders by name, with the fields that can be reached by name, as
 * a side effect of initialising two constants.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
// The inherited fields spell out their type because &BoxCollider2D::offset is a pointer to a
// member of Collider2D, not of BoxCollider2D.
const auto boxRegistration = ComponentType<BoxCollider2D>("BoxCollider2D")
                                 .field("size", &BoxCollider2D::size)
                                 .field<Vec2>("offset", &BoxCollider2D::offset)
                                 .field<bool>("isTrigger", &BoxCollider2D::isTrigger)
                                 .field<float>("friction", &BoxCollider2D::friction)
                                 .field<float>("bounciness", &BoxCollider2D::bounciness)
                                 .field<float>("density", &BoxCollider2D::density);
// The shared fields are listed again here, so a new field in Collider2D has to be added to both
// chains.
const auto circleRegistration = ComponentType<CircleCollider2D>("CircleCollider2D")
                                    .field("radius", &CircleCollider2D::radius)
                                    .field<Vec2>("offset", &CircleCollider2D::offset)
                                    .field<bool>("isTrigger", &CircleCollider2D::isTrigger)
                                    .field<float>("friction", &CircleCollider2D::friction)
                                    .field<float>("bounciness", &CircleCollider2D::bounciness)
                                    .field<float>("density", &CircleCollider2D::density);
}  // namespace
