#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

class GameObject;
class LoadContext;
class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// Builds a scene's root objects from a file. Returns false with a message when the
// file is not a scene.
using SceneFileLoader =
    std::function<bool(const std::filesystem::path& file, LoadContext& ctx, std::string& error)>;

// Loads scene files alone or additively, unloads them, keeps the active scene and
// sends loaded and unloaded notices with the scene. Loads and unloads asked for
// during a frame happen at its end, in the order they were asked.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Content folder that "Scenes/Name" paths are looked up in.
    void setContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    // "Scenes/Name" maps to <root>/<folder>/Name<extension>; formats are tried in
    // the order added.
    void addFormat(std::string folder, std::string extension, SceneFileLoader loader);
    // The file a scene path would load, or empty when none exists.
    std::filesystem::path resolve(std::string_view path) const;

    void loadScene(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (start-up and tests). Returns the scene, or nullptr with the
    // reason in lastError().
    Scene* loadSceneNow(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds a scene file as a load would, without adding it to the world or
    // waking anything, and gives every problem the load would report. False
    // when it would not load at all.
    bool checkSceneFile(const std::filesystem::path& file, std::vector<std::string>& problems);
    void unloadSceneAsync(std::string_view name);
    void unloadSceneAsync(Scene* scene);

    Scene* activeScene() const { return active_; }
    bool setActiveScene(Scene* scene);
    Scene* getSceneByName(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;
    size_t sceneCount() const { return scenes_.size(); }

    // An empty scene created in code (tests, the runner's fallback).
    Scene* createScene(std::string name);

    Signal<Scene&, LoadSceneMode> sceneLoaded;
    Signal<Scene&> sceneUnloaded;

    // Runs the queued loads and unloads; called by the world at the end of a frame.
    void processQueued();
    bool hasQueued() const { return !queue_.empty(); }
    const std::string& lastError() const { return lastError_; }
    // Failed loads since start. A failed load changes nothing: the scenes loaded
    // and the active one stay as they were.
    int failedLoads() const { return failedLoads_; }
    // Scenes unloaded since start: a drawer can tell that screens were left behind.
    uint64_t unloads() const { return unloads_; }

    static std::string nameOfPath(std::string_view path);

private:
    friend class World;
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string path;
        LoadSceneMode mode;
        int handle;
    };
    struct Format {
        std::string folder;
        std::string extension;
        SceneFileLoader loader;
    };

    Scene* doLoad(const std::string& path, LoadSceneMode mode);
    // Runs the loader of the file's format; false with the reason in error.
    bool build(const std::filesystem::path& file, LoadContext& ctx, std::string& error);
    void doUnload(Scene* scene);

    World& world_;
    std::filesystem::path contentRoot_;
    std::vector<Format> formats_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Request> queue_;
    Scene* active_ = nullptr;
    int nextHandle_ = 1;
    std::string lastError_;
    int failedLoads_ = 0;
    uint64_t unloads_ = 0;
};
