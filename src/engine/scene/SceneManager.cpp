/*
 * Turns scene paths into loaded scenes and takes scenes down again. Load and unload requests wait
 * in queue_ until processQueued() hands them to doLoad() and doUnload(); loadSceneNow() calls
 * doLoad() directly. A load runs from resolve(), which finds the file, through build(), which
 * picks the loader, to a new Scene that receives the roots held by the LoadContext. scenes_ owns
 * the scenes and active_ points to one of them or is null.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"

// The JSON format is registered first, so resolve() tries it before formats added later.
SceneManager::SceneManager(World& world) : world_(world) {
    addFormat("scenes", ".json", scenefile::loadJsonScene);
}

// Defined here because destroying scenes_ needs the complete Scene type, which the header only
// forward-declares.
SceneManager::~SceneManager() = default;

void SceneManager::addFormat(std::string folder, std::string extension, SceneFileLoader loader) {
    formats_.push_back({std::move(folder), std::move(extension), std::move(loader)});
}

// "Scenes/Town" and "Town" both give "Town"; a path ending in a slash gives an empty name, which
// resolve() rejects.
std::string SceneManager::nameOfPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::filesystem::path SceneManager::resolve(std::string_view path) const {
    const std::string name = nameOfPath(path);
    // Scene names are plain file names: nothing in a name may climb out of the
    // content folder.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos) return {};
    for (auto& f : formats_) {
        std::filesystem::path file = contentRoot_ / f.folder / (name + f.extension);
        // With an error code, a file that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

void SceneManager::loadScene(std::string_view path, LoadSceneMode mode) {
    queue_.push_back({Request::Kind::Load, std::string(path), mode, 0});
}

void SceneManager::unloadSceneAsync(std::string_view name) {
    if (Scene* s = getSceneByName(name)) unloadSceneAsync(s);
}

void SceneManager::unloadSceneAsync(Scene* scene) {
    // The flag makes a second request for the same scene do nothing while the first is waiting.
    if (!scene || scene->unloadQueued_) return;
    scene->unloadQueued_ = true;
    // The handle is queued rather than the pointer, because an earlier request, such as a Single
    // load, may destroy the scene before this one runs.
    queue_.push_back({Request::Kind::Unload, scene->name(), LoadSceneMode::Additive, scene->handle_});
}

Scene* SceneManager::loadSceneNow(std::string_view path, LoadSceneMode mode) {
    return doLoad(std::string(path), mode);
}

bool SceneManager::setActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_) return false;
    active_ = scene;
    return true;
}

// When several loaded scenes share a name, the one added first is returned.
Scene* SceneManager::getSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name && s->loaded_) return s.get();
    return nullptr;
}

// Returns a separate list, so doLoad() can walk it while doUnload() erases from scenes_.
std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

// Sends no sceneLoaded notice, and the new scene becomes active only when no other is.
Scene* SceneManager::createScene(std::string name) {
    auto scene = std::make_unique<Scene>(world_, name, "Scenes/" + name);
    scene->handle_ = nextHandle_++;
    scene->loaded_ = true;
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = s;
    return s;
}

void SceneManager::processQueued() {
    // Requests made while these run (a loaded notice asking for the next scene) are
    // taken in the same pass, after the ones already queued.
    for (int guard = 0; !queue_.empty() && guard < 64; ++guard) {
        // The batch is moved out because handlers may append to queue_, which would invalidate a
        // loop running over it.
        std::vector<Request> batch = std::move(queue_);
        queue_.clear();
        for (auto& r : batch) {
            if (r.kind == Request::Kind::Load) {
                doLoad(r.path, r.mode);
            } else {
                auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                       [&](auto& s) { return s->handle_ == r.handle && s->loaded_; });
                if (it != scenes_.end()) doUnload(it->get());
            }
        }
    }
    if (!queue_.empty()) {
        contentError("scene loads keep asking for more scene loads; stopped after 64 rounds");
        queue_.clear();
    }
}

// The first format matching both folder and extension decides: if its loader fails, no later
// format is tried.
bool SceneManager::build(const std::filesystem::path& file, LoadContext& ctx, std::string& error) {
    for (auto& f : formats_)
        if (file.extension() == f.extension && file.parent_path().filename() == f.folder)
            return f.loader(file, ctx, error);
    error = file.string() + ": no scene format reads " + file.parent_path().filename().string() + "/*" +
            file.extension().string();
    return false;
}

bool SceneManager::checkSceneFile(const std::filesystem::path& file, std::vector<std::string>& problems) {
    LoadContext ctx(world_, file.filename().string());
    // Set before build() so that problems from building and from the deferred work both reach the
    // list, which is appended to and not cleared.
    ctx.setErrorSink([&](const std::string& line) { problems.push_back(line); });
    std::string error;
    if (!build(file, ctx, error)) {
        problems.push_back(error.empty() ? "cannot load " + file.string() : error);
        return false;
    }
    ctx.runDeferred();
    return true;
}

Scene* SceneManager::doLoad(const std::string& path, LoadSceneMode mode) {
    const std::filesystem::path file = resolve(path);
    if (file.empty()) {
        lastError_ = "no scene file for \"" + path + "\" under " + contentRoot_.string();
        ++failedLoads_;
        contentError(lastError_);
        return nullptr;
    }
    LoadContext ctx(world_, file.filename().string());
    std::string error;
    // Must come before the Single unload below: a file that fails to build returns here with the
    // old scenes still loaded.
    if (!build(file, ctx, error)) {
        lastError_ = error.empty() ? "cannot load " + file.string() : error;
        ++failedLoads_;
        contentError(lastError_);
        return nullptr;
    }

    if (mode == LoadSceneMode::Single) {
        for (Scene* s : loadedScenes()) doUnload(s);
    }

    auto scene = std::make_unique<Scene>(world_, nameOfPath(path), path);
    scene->handle_ = nextHandle_++;
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    // References resolve with every object of the file present but before any of
    // them wakes.
    ctx.runDeferred();
    std::vector<std::unique_ptr<GameObject>> roots = ctx.takeRoots();
    // Waking goes through this list rather than roots_, so the loop stays valid if a waking object
    // changes the scene's roots.
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        GameObject* o = r.get();
        s->roots_.push_back(std::move(r));
        o->adoptWorld(&world_, s);
        added.push_back(o);
    }
    s->loaded_ = true;
    // Set before waking, so code run by the new objects already sees the right active scene. An
    // additive load takes the role only when it is vacant.
    if (mode == LoadSceneMode::Single || !active_) active_ = s;
    for (GameObject* o : added) world_.bringToLife(*o);
    sceneLoaded.send(*s, mode);
    return s;
}

// Clearing loaded_ first makes a repeated call return at once and hides the scene from lookups and
// from the search for a new active scene.
void SceneManager::doUnload(Scene* scene) {
    if (!scene || !scene->loaded_) return;
    scene->loaded_ = false;
    // Two passes: every root is marked dying before the first is torn down, so no teardown meets a
    // sibling that still counts as alive.
    for (GameObject* r : scene->rootObjects()) world_.markDying(*r);
    for (GameObject* r : scene->rootObjects()) world_.tearDown(*r);
    // The earliest loaded scene takes over. With A active and B beside it, unloading A activates
    // B, and unloading B then leaves null.
    if (active_ == scene) {
        active_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_) {
                active_ = s.get();
                break;
            }
    }
    // Keep the Scene alive for the notice, then drop it.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    ++unloads_;
    sceneUnloaded.send(*owned);
}
