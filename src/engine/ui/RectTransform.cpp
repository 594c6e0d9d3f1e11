/*
 * Gives code that holds only a GameObject its layout rectangle: the two getters fall back to an
 * empty value when the object has no RectTransform, while the setter creates one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration =
    ComponentType<RectTransform>("RectTransform").field("size", &RectTransform::size).field("pivot", &RectTransform::pivot);
}

Vec2 rectSizeOf(const GameObject& object) {
    const RectTransform* r = object.getComponent<RectTransform>();
    return r ? r->size : Vec2{};
}

Rect localRectOf(const GameObject& object) {
    const RectTransform* r = object.getComponent<RectTransform>();
    return r ? r->localRect() : Rect{};
}

void setRectSize(GameObject& object, Vec2 size) {
    RectTransform* r = object.getComponent<RectTransform>();
    // An added rectangle keeps its default centred pivot.
    if (!r) r = &object.addComponent<RectTransform>();
    r->size = size;
}
