#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

class Component;

// One started routine: the outermost coroutine plus whichever nested one is
// currently suspended.
struct RoutineTask {
    uint64_t id = 0;  // start order
    Routine root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    Scheduler* scheduler = nullptr;
    bool resuming = false;      // inside resume(): stopping is deferred to its next wait
    bool stopRequested = false;

    enum class Wait { Running, Frame, Predicate, Finished };
    Wait wait = Wait::Running;
    int64_t wakeFrame = 0;
    uint64_t generation = 0;  // invalidates stale queue entries
    std::function<bool()> predicate;
};

using RoutineId = uint64_t;

// Runs routines once per frame in start order. Timed waits sit in a queue ordered
// by wake frame (no per-frame poll of sleeping routines); predicate waits are
// checked each frame when their turn comes.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine now: it runs until its first wait before this returns.
    // Returns 0 if it finished without waiting.
    RoutineId start(Routine routine, Component* owner);
    void stop(RoutineId id);
    void stopAllOf(const Component* owner);
    bool isRunning(RoutineId id) const;

    // Resume every routine due at the current frame.
    void runFrame();

    int64_t currentFrame() const { return frame_; }
    size_t runningCount() const { return tasks_.size(); }
    // The earliest frame at which a timed routine wakes, or -1 when none waits on
    // time. A predicate wait makes every frame a possible wake-up.
    int64_t nextTimedWake() const;
    bool hasPredicateWaits() const { return !predicateWaits_.empty(); }

    // Used by the awaitables.
    void sleepUntilFrame(RoutineTask* task, std::coroutine_handle<> leaf, int64_t frame);
    void waitFor(RoutineTask* task, std::coroutine_handle<> leaf, std::function<bool()> predicate);

    // Frame number of the frame now being simulated; set by the loop at frame start,
    // so a routine started during this frame's updates sleeps from this frame on.
    void beginFrame(int64_t frame) { frame_ = frame; }

private:
    void resume(RoutineTask& task);
    void finish(RoutineId id);

    struct TimedEntry {
        int64_t frame;
        uint64_t id;
        uint64_t generation;
        bool operator>(const TimedEntry& o) const {
            return frame != o.frame ? frame > o.frame : id > o.id;
        }
    };

    std::map<RoutineId, std::unique_ptr<RoutineTask>> tasks_;
    // Mutable: looking for the next wake-up drops entries left by stopped routines.
    mutable std::priority_queue<TimedEntry, std::vector<TimedEntry>, std::greater<>> timed_;
    std::set<RoutineId> predicateWaits_;
    // Each owner's running routines, so stopping a component's routines does not
    // look through everyone's.
    std::unordered_map<const Component*, std::set<RoutineId>> byOwner_;
    uint64_t nextId_ = 1;
    int64_t frame_ = 0;
    bool inRun_ = false;
};
