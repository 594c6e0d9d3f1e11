/*
 * Owns a scene's root objects and moves them in and out, setting the root's scene pointer as it
 * goes.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

Scene::Scene(World& world, std::string name, std::string path)
    : world_(world), name_(std::move(name)), path_(std::move(path)) {}

// Takes roots off the end one by one, so they are destroyed in reverse list order.
Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::addRoot(std::unique_ptr<GameObject> object) {
    GameObject* o = object.get();
    // An object already in this world skips adoption and bringToLife(), so moving a root between
    // scenes doesn't wake it again.
    const bool fresh = o->world() != &world_;
    o->parent_ = nullptr;
    roots_.push_back(std::move(object));
    if (fresh) {
        o->adoptWorld(&world_, this);
        world_.bringToLife(*o);
    } else {
        o->scene_ = this;
    }
    return o;
}

// Clears the scene pointer but not the world, which is how addRoot() recognises the object later.
// Gives nullptr when the object isn't a root here.
std::unique_ptr<GameObject> Scene::releaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}
