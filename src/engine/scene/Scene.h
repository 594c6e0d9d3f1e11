/*
 * Holds a scene's name, path, load state and the root objects it owns; SceneManager, as a friend,
 * sets the load state directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;
class World;

// A loaded scene: a name ("Title" for "Scenes/Title") and its root objects.
class Scene {
public:
    Scene(World& world, std::string name, std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }

    std::vector<GameObject*> rootObjects() const;
    GameObject* addRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> releaseRoot(GameObject* object);

private:
    friend class SceneManager;
    friend class World;

    World& world_;
    std::string name_;
    std::string path_;
    // Stays 0 until SceneManager numbers the scene, starting from 1.
    int handle_ = 0;
    bool loaded_ = false;
    // Set by the first unload request, so later ones for this scene are ignored.
    bool unloadQueued_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};
