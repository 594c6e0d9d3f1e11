/*
 * Drives suspended coroutines from one frame to the next. A started routine is registered and runs
 * at once until it suspends through sleepUntilFrame or waitFor, which record the innermost handle
 * and its wake condition; runFrame later collects what is due and resumes that handle. A stop that
 * hits a routine while it runs is deferred to the end of its resume, and stale queue entries are
 * recognised by a generation number.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

// Passes control straight to the awaiting coroutine when there is one; otherwise the no-op handle
// returns control to whoever called resume().
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Destroy frames newest first so nothing outlives what it awaits.
    while (!tasks_.empty()) tasks_.erase(std::prev(tasks_.end()));
}

RoutineId Scheduler::start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->scheduler = this;
    task->root = std::move(routine);
    // The promise keeps a raw pointer, which stays valid because moving the unique_ptr into the
    // map does not move the task itself.
    task->root.handle().promise().task = task.get();
    task->leaf = task->root.handle();
    RoutineTask& t = *task;
    // Copied now because resume may finish the routine and destroy t.
    const RoutineId id = t.id;
    tasks_.emplace(id, std::move(task));
    if (owner) byOwner_[owner].insert(id);
    resume(t);
    return tasks_.count(id) ? id : 0;
}

void Scheduler::resume(RoutineTask& task) {
    const RoutineId id = task.id;
    task.wait = RoutineTask::Wait::Running;
    task.resuming = true;
    task.leaf.resume();
    task.resuming = false;
    auto& promise = task.root.handle().promise();
    if (task.root.done()) {
        // The promise dies with the frame in finish, so the exception is copied out first.
        std::exception_ptr error = promise.error;
        finish(id);
        if (error) std::rethrow_exception(error);
        return;
    }
    if (task.stopRequested) finish(id);
}

void Scheduler::finish(RoutineId id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    // Timed entries stay in the queue; ids are not reused, so later lookups find no task and drop
    // them.
    predicateWaits_.erase(id);
    if (const Component* owner = it->second->owner) {
        auto own = byOwner_.find(owner);
        if (own != byOwner_.end()) {
            own->second.erase(id);
            if (own->second.empty()) byOwner_.erase(own);
        }
    }
    // Move out first: destroying the frame may run destructors that stop other routines.
    std::unique_ptr<RoutineTask> task = std::move(it->second);
    tasks_.erase(it);
}

void Scheduler::stop(RoutineId id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    if (it->second->resuming) {
        // A frame cannot be destroyed while it executes; resume finishes the task once control
        // comes back.
        it->second->stopRequested = true;
        return;
    }
    finish(id);
}

void Scheduler::stopAllOf(const Component* owner) {
    if (!owner) {
        std::vector<RoutineId> ids;
        for (auto& [id, task] : tasks_)
            if (!task->owner) ids.push_back(id);
        for (RoutineId id : ids) stop(id);
        return;
    }
    auto own = byOwner_.find(owner);
    if (own == byOwner_.end()) return;
    // Copied because stop may erase from this set, or drop it altogether.
    const std::vector<RoutineId> ids(own->second.begin(), own->second.end());
    for (RoutineId id : ids) stop(id);
}

bool Scheduler::isRunning(RoutineId id) const {
    auto it = tasks_.find(id);
    return it != tasks_.end() && !it->second->stopRequested;
}

void Scheduler::sleepUntilFrame(RoutineTask* task, std::coroutine_handle<> leaf, int64_t frame) {
    task->leaf = leaf;
    task->wait = RoutineTask::Wait::Frame;
    task->wakeFrame = frame;
    ++task->generation;
    timed_.push({frame, task->id, task->generation});
}

void Scheduler::waitFor(RoutineTask* task, std::coroutine_handle<> leaf, std::function<bool()> predicate) {
    task->leaf = leaf;
    task->wait = RoutineTask::Wait::Predicate;
    // A predicate registered in frame 10 is first tested in frame 11, even if runFrame has yet to
    // run in frame 10.
    task->wakeFrame = frame_ + 1;
    task->predicate = std::move(predicate);
    ++task->generation;
    predicateWaits_.insert(task->id);
}

int64_t Scheduler::nextTimedWake() const {
    // Entries left behind by stopped or re-waited routines would be skipped by
    // runFrame anyway: drop them here.
    while (!timed_.empty()) {
        const TimedEntry& e = timed_.top();
        auto it = tasks_.find(e.id);
        if (it != tasks_.end() && it->second->generation == e.generation &&
            it->second->wait == RoutineTask::Wait::Frame && !it->second->stopRequested)
            return e.frame;
        timed_.pop();
    }
    return -1;
}

void Scheduler::runFrame() {
    struct Due {
        RoutineId id;
        uint64_t generation;
        bool timed;
    };
    // Everything due is gathered before anything resumes, so waits made during this pass are left
    // for a later call.
    std::vector<Due> due;
    while (!timed_.empty() && timed_.top().frame <= frame_) {
        const TimedEntry e = timed_.top();
        timed_.pop();
        due.push_back({e.id, e.generation, true});
    }
    for (RoutineId id : predicateWaits_) {
        auto it = tasks_.find(id);
        if (it != tasks_.end()) due.push_back({id, it->second->generation, false});
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.id < b.id; });

    for (const Due& d : due) {
        // Looked up again because a routine resumed earlier in this loop may have stopped this
        // one.
        auto it = tasks_.find(d.id);
        if (it == tasks_.end()) continue;
        RoutineTask& task = *it->second;
        if (task.generation != d.generation || task.stopRequested) continue;
        if (d.timed) {
            if (task.wait != RoutineTask::Wait::Frame) continue;
        } else {
            if (task.wait != RoutineTask::Wait::Predicate || task.wakeFrame > frame_) continue;
            if (!task.predicate()) continue;
            // Cleared before resuming, since the routine may call waitFor again and its new
            // predicate must survive.
            predicateWaits_.erase(task.id);
            task.predicate = nullptr;
        }
        resume(task);
    }
}
