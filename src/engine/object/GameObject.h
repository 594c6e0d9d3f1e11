#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

class Scene;
class World;

// A node of a scene: name, active flag, transform, ordered children, components.
// Parents own their children; scenes own their root objects.
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Active state. Hiding a parent hides every child (activeInHierarchy), while
    // the child's own flag (activeSelf) is kept.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Transform. Rotation is about z in degrees.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world
    void setRotation(float degrees);
    Vec3 lossyScale() const;  // world scale (product of local scales)
    Vec3 localToWorld(Vec3 local) const;
    Vec3 worldToLocal(Vec3 world) const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // A direct child by name, or a path "a/b/c" through children; inactive ones included.
    GameObject* findChild(std::string_view nameOrPath) const;
    // Re-parents, keeping the world position when keepWorld is set. nullptr makes it
    // a root object of its scene.
    void setParent(GameObject* newParent, bool keepWorld = true);
    GameObject* addChild(std::unique_ptr<GameObject> child);
    Scene* scene() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyPending() const { return destroyPending_; }
    World* world() const { return world_; }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class SceneManager;

    void adoptWorld(World* world, Scene* scene);
    void propagateActive(bool wasActive);

    std::string name_;
    bool activeSelf_ = true;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec3 localScale_{1, 1, 1};

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for root objects (children ask their root)
    World* world_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool destroyPending_ = false;
};
