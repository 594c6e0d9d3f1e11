/*
 * Builds a JSON snapshot of the world by walking the loaded scenes and, from each root object,
 * recursing through its children. Scene facts go into the list "scenes", while the object trees go
 * under "objects", keyed by scene name.
 */
#include "engine/app/StateDump.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace {
nlohmann::json dumpObject(const GameObject& o) {
    nlohmann::json j;
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    const Vec3 p = o.position();
    j["pos"] = {p.x, p.y, p.z};
    // Only the first component that has a display text supplies "text"; with none, the key is
    // absent.
    for (auto& c : o.components())
        if (const std::string* text = c->displayText()) {
            j["text"] = *text;
            break;
        }
    // Created as an array so that an object without children gives [] and not null.
    nlohmann::json children = nlohmann::json::array();
    for (auto& c : o.children()) children.push_back(dumpObject(*c));
    j["children"] = std::move(children);
    return j;
}
}  // namespace

nlohmann::json dumpWorld(World& world) {
    nlohmann::json j;
    j["frame"] = world.frame();
    nlohmann::json scenes = nlohmann::json::array();
    nlohmann::json objects = nlohmann::json::object();
    for (Scene* s : world.scenes().loadedScenes()) {
        scenes.push_back({{"name", s->name()}, {"loaded", true}, {"active", world.scenes().activeScene() == s}});
        nlohmann::json list = nlohmann::json::array();
        for (GameObject* r : s->rootObjects()) list.push_back(dumpObject(*r));
        // Two scenes of one name (rare) share a key: keep both lists.
        if (objects.contains(s->name()))
            for (auto& o : list) objects[s->name()].push_back(o);
        else
            objects[s->name()] = std::move(list);
    }
    j["scenes"] = std::move(scenes);
    j["objects"] = std::move(objects);
    return j;
}
