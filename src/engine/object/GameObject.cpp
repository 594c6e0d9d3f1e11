/*
 * Implements the scene tree: each object owns its children and components, and holds its transform
 * relative to its parent. World positions and active state are computed by walking up the parents
 * on every call, so nothing cached can go stale. Changes to the tree or the active flag compare
 * activity before and after, and tell the world only when it differs.
 */
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace {
Vec3 rotateZ(Vec3 v, float degrees) {
    // The early return keeps unrotated vectors exact. Positive angles turn counter-clockwise: (1,
    // 0) by 90 degrees gives (0, 1).
    if (degrees == 0.0f) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then our components, newest first.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Has to be read before the flag changes. Under an inactive parent both readings are false, so
    // the world hears nothing.
    const bool was = activeInHierarchy();
    activeSelf_ = on;
    if (world_) propagateActive(was);
}

void GameObject::propagateActive(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (world_) world_->onActivityChanged(*this, now);
}

Vec3 GameObject::position() const { return parent_ ? parent_->localToWorld(localPosition_) : localPosition_; }

void GameObject::setPosition(Vec3 world) { localPosition_ = parent_ ? parent_->worldToLocal(world) : world; }

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void GameObject::setRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
}

// Multiplies scales up the chain axis by axis and ignores rotation, so it is not exact when a
// rotated object sits under an unevenly scaled parent.
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

// Scales, rotates, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (5, 0), local (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec3 GameObject::localToWorld(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = rotateZ(scaled, localRotation_) + localPosition_;
    return parent_ ? parent_->localToWorld(inParent) : inParent;
}

// Undoes localToWorld in reverse order, starting from the outermost parent. An axis with scale 0
// cannot be inverted and gives 0.
Vec3 GameObject::worldToLocal(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->worldToLocal(world) : world;
    Vec3 d = rotateZ(inParent - localPosition_, -localRotation_);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

// Follows names separated by slashes, one level per name, and takes the first child that matches,
// active or not. An empty path gives null rather than this object.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

// Only the root's scene pointer counts; children keep theirs null.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

GameObject* GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject* c = child.get();
    c->parent_ = this;
    c->scene_ = nullptr;
    children_.push_back(std::move(child));
    if (world_ && c->world_ != world_) {
        const bool wasActive = false;
        // The parent link is already set, so activity is judged under the new parent. The whole
        // subtree joins the world before activation is announced, and a newcomer counts as
        // inactive until then.
        c->adoptWorld(world_, nullptr);
        if (c->activeInHierarchy() != wasActive) world_->onActivityChanged(*c, true);
    }
    return c;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World placement and activity depend on the parent chain, so they are saved before it
    // changes.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const bool wasActive = activeInHierarchy();

    // Holds ownership while the object is in neither list; without it, erasing the old entry would
    // destroy this object in the middle of the call.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        if (it == siblings.end()) return;
        self = std::move(*it);
        siblings.erase(it);
    } else {
        Scene* s = scene_;
        if (!s) return;
        self = s->releaseRoot(this);
        if (!self) return;
    }

    // The parent link still points to the old parent here, so a detached child finds the scene it
    // came from and becomes a root there.
    Scene* home = scene();
    if (!home && !newParent) home = self->scene_;
    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* target = scene_ ? scene_ : home;
        parent_ = nullptr;
        if (!target && world_) target = world_->activeSceneForNewObjects();
        if (!target) return;
        target->addRoot(std::move(self));
    }
    // Rewrites local position and rotation so the object stays in place; local scale is left
    // alone, so its world scale may change. Without keepWorld the local values stay and the object
    // moves with its new parent.
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    if (world_) propagateActive(wasActive);
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before the world hears of the component. Outside a world, registration
    // waits for adoptWorld.
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (world_) world_->adoptComponent(c);
    return c;
}

void GameObject::adoptWorld(World* world, Scene* scene) {
    world_ = world;
    if (!parent_) scene_ = scene;
    // Registers this object's components before those of its children, so parents come first.
    for (auto& c : components_) world->registerComponent(*c);
    for (auto& ch : children_) ch->adoptWorld(world, nullptr);
}
