#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

class GameObject;
class World;
struct Collision;

// Base of every behaviour attached to a scene object. The world calls, for a
// component whose object is active and which is enabled:
//   awake()        once, when the object is first active (all components of the same
//                  load exist and their editor fields are set)
//   onEnable()     on becoming active-and-enabled, onDisable() on leaving it
//   start()        once, before the first update
//   fixedUpdate()  every physics step, update() every frame, lateUpdate() after all updates
//   onDestroy()    when destroyed at the end of a frame (or with its scene)
// A component that does not override fixedUpdate, update or lateUpdate is visited
// once in that phase (where the empty default notes it) and never again.
// Routines started with startRoutine() belong to the component and stop when it is
// disabled, deactivated or destroyed.
class Component {
public:
    Component() = default;
    // Copies carry the editor-set fields only; the copy has no owner, no routines and
    // has not started.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Hit rectangle in canvas units (origin bottom-left of the 828 x 1475 canvas),
    // for `tap NAME` of the input script. UI components override it.
    virtual std::optional<Rect> canvasHitRect() const { return std::nullopt; }

    // The text this component shows, for state dumps (text components override).
    virtual const std::string* displayText() const { return nullptr; }

    // A token that expires when the component is destroyed, so callbacks held by
    // others (scene notices, timers) can tell the component is gone.
    std::weak_ptr<void> lifeToken() const { return life_; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { idlePhases_ |= kIdleUpdate; }
    virtual void fixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
    virtual void lateUpdate() { idlePhases_ |= kIdleLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // For a late update that only hands on what other code changed during the
    // frame (a sound source passing its fields to the mixer): in a frame where
    // nothing else runs it has nothing to do, so it does not keep the frame from
    // being skipped as idle.
    void lateUpdateOnlyFollowsChanges() { lateFollowsChanges_ = true; }

public:
    // Contact notices from the physics world (the other object is in the collision).
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onCollisionEnter(GameObject& /*other*/) {}
    virtual void onCollisionExit(GameObject& /*other*/) {}

private:
    friend class GameObject;
    friend class World;

    static constexpr uint8_t kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4;

    GameObject* owner_ = nullptr;
    uint64_t order_ = 0;      // registration order in the world; 0 while not registered
    uint8_t idlePhases_ = 0;  // phases whose empty default has run
    bool lateFollowsChanges_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveNow_ = false;  // onEnable has been sent without a matching onDisable
    bool destroyPending_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
