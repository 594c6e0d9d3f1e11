#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneManager.h"

class Component;
class GameObject;
class Scene;

// Something stepped with the physics clock (the physics world plugs in here).
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void step(float dt) = 0;
    // True when stepping would change nothing anyone sees: nothing moves, nothing
    // touches. Idle frames are skipped only then.
    virtual bool atRest() const { return false; }
};

// Everything one running game owns: scenes, objects, routines, input, the frame
// clock. A frame is: starts, physics steps (fixed updates then the step), updates,
// routines, late updates, drawing, then end-of-frame destroys and scene changes.
class World {
public:
    static constexpr int kFramesPerSecond = 60;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game code's free functions (find by name, destroy) act on.
    static World* current();
    void makeCurrent();

    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    Services& services() { return services_; }

    // Frame clock. frame() is the number of the frame being simulated (the first is 1).
    int64_t frame() const { return frame_; }
    double time() const { return static_cast<double>(frame_) / kFramesPerSecond; }
    static constexpr float deltaTime() { return 1.0f / kFramesPerSecond; }
    int physicsStepsPerSecond() const { return physicsRate_; }
    void setPhysicsStepsPerSecond(int rate) { physicsRate_ = rate > 0 ? rate : 50; }
    float fixedDeltaTime() const { return 1.0f / static_cast<float>(physicsRate_); }
    void setPhysics(PhysicsStepper* physics) { physics_ = physics; }

    // One whole frame; draw runs between the late updates and the end of the frame.
    void stepFrame(const std::function<void()>& draw = {});

    // Work that must see every frame without being a routine (the sound mixer):
    // called at the start of each routine phase with 1, or once with the number
    // of frames skipped.
    void addFrameTicker(std::function<void(int64_t frames)> tick) { tickers_.push_back(std::move(tick)); }

    // Idle-frame skipping, for headless simulation with nothing drawn. A frame is
    // idle when no component has per-frame work, no routine waits on a condition,
    // physics is at rest and nothing waits to be destroyed: then only timed waits
    // remain, and the frames before the next wake-up would do nothing but tick.
    // The last frame that could be skipped from here, at most `through` (frame()
    // when the next frame is not idle).
    int64_t idleThrough(int64_t through) const;
    // Jumps the clock over the idle frames up to idleThrough(through), ticking and
    // stepping physics as those frames would have. Returns how many it skipped.
    int64_t skipIdleFrames(int64_t through);

    // Objects.
    GameObject* find(std::string_view nameOrPath) const;  // active objects of loaded scenes
    GameObject* createObject(std::string name, Scene* scene = nullptr);
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    void destroy(GameObject* object);
    void destroy(Component* component);
    Scene* activeSceneForNewObjects();

    // Sends the end-of-frame work now (tests).
    void endOfFrame();

    size_t liveComponentCount() const { return registered_; }
    // Components that may have work in the coming frame's start, fixed update,
    // update or late update passes (those not yet seen idle there count).
    size_t busyComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Scene;

    void registerComponent(Component& c);
    void adoptComponent(Component& c);
    void onActivityChanged(GameObject& root, bool active);
    void refreshLiveness(Component& c);
    void setLive(Component& c, bool live);
    void unlist(Component& c);
    void bringToLife(GameObject& root);
    void tearDown(GameObject& object);
    void markDying(GameObject& object);
    void unregister(Component& c);
    void processDestroys();
    bool hasIdleFrameWork() const;

    // Each pass visits, in registration order, the live components that may have
    // work in it; a component found idle there leaves the pass for good.
    enum Pass { kStartPass, kFixedPass, kUpdatePass, kLatePass, kPassCount };
    template <class F>
    void visit(Pass pass, F&& f);

    std::vector<std::function<void(int64_t)>> tickers_;
    Scheduler scheduler_;
    SceneManager scenes_;
    Input input_;
    Services services_;
    std::map<uint64_t, Component*> passes_[kPassCount];  // by registration order
    std::map<uint64_t, Component*>* visiting_ = nullptr;  // the pass running now
    bool blanks_ = false;                                 // entries blanked during it
    bool quietEnd_ = false;  // the last end of frame destroyed and loaded nothing
    uint64_t nextOrder_ = 1;
    size_t registered_ = 0;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    int64_t frame_ = 0;
    int physicsRate_ = 50;
    int physicsAccumulator_ = 0;
    PhysicsStepper* physics_ = nullptr;
};
