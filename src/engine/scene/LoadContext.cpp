/*
 * Collects the results of one load: its errors, the nested place names used in messages, the new
 * root objects and the callbacks put off until later. Callers push and pop places in pairs, and
 * name lookups search the new roots before the world.
 */
#include "engine/scene/LoadContext.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

LoadContext::LoadContext(World& world, std::string source) : world_(world), source_(std::move(source)) {}
LoadContext::~LoadContext() = default;

void LoadContext::addRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }

void LoadContext::error(std::string_view where, std::string_view message) {
    ++errors_;
    std::string line = source_;
    if (!where.empty()) line += ": " + std::string(where);
    line += ": " + std::string(message);
    if (sink_)
        sink_(line);
    else
        contentError(line);
}

std::string LoadContext::place() const {
    std::string out;
    // Places "Canvas" and "Title.se" give "Canvas > Title.se".
    for (auto& p : places_) {
        if (!out.empty()) out += " > ";
        out += p;
    }
    return out;
}

void LoadContext::runDeferred() {
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
}

namespace {
GameObject* findIn(GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (GameObject* hit = findIn(*o.child(i), name)) return hit;
    return nullptr;
}
}  // namespace

// For "Canvas/Button1", takes the first object named Canvas in a root, depth first, and asks it
// for Button1. If that fails the next root is tried, and the world is searched last.
GameObject* LoadContext::findObject(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        // References within a file may point at inactive objects too.
        if (GameObject* hit = findIn(*r, first)) {
            if (slash == std::string_view::npos) return hit;
            if (GameObject* c = hit->findChild(path.substr(slash + 1))) return c;
        }
    }
    return world_.find(path);
}
