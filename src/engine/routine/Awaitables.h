#pragma once

#include <cmath>
#include <coroutine>
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

// What a routine can wait for. A wait of N frames resumes in the routine phase of
// the N-th frame after the current one; waits of 0 frames do not suspend.

struct FramesAwaiter {
    int64_t count;
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(Routine::Handle h) const {
        RoutineTask* task = h.promise().task;
        task->scheduler->sleepUntilFrame(task, h, task->scheduler->currentFrame() + count);
    }
    void await_resume() const noexcept {}
};

inline FramesAwaiter frames(int64_t n) { return FramesAwaiter{n}; }
inline FramesAwaiter nextFrame() { return FramesAwaiter{1}; }

// Seconds on the simulated clock at 60 frames per second, rounded up to whole
// frames; at least one frame, so a zero wait still yields.
inline int64_t framesForSeconds(double s) {
    if (!(s > 0.0)) return 1;
    const double f = std::ceil(s * 60.0 - 1e-6);
    if (f > 1e12) return static_cast<int64_t>(1e12);
    return f < 1.0 ? 1 : static_cast<int64_t>(f);
}
inline FramesAwaiter seconds(double s) { return FramesAwaiter{framesForSeconds(s)}; }

// Waits at least until the next frame, then resumes in the first routine phase in
// which the condition holds (checked when this routine's turn comes).
struct PredicateAwaiter {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineTask* task = h.promise().task;
        task->scheduler->waitFor(task, h, std::move(condition));
    }
    void await_resume() const noexcept {}
};

inline PredicateAwaiter until(std::function<bool()> pred) { return PredicateAwaiter{std::move(pred)}; }
inline PredicateAwaiter whileTrue(std::function<bool()> pred) {
    return PredicateAwaiter{[p = std::move(pred)] { return !p(); }};
}
