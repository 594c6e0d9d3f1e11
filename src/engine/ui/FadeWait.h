#pragma once

#include <functional>

#include "engine/routine/Awaitables.h"

// The end of one screen fade, for a routine to wait on: `co_await fade.FadeIn(1, 1)`.
// It is over when the fade completes, and also when a newer fade replaced it or
// its component stopped, so no routine waits forever on a fade that will not end.
// A waiter resumes in the fade's last frame whichever routine runs first then.
class FadeWait {
public:
    FadeWait() = default;
    explicit FadeWait(std::function<bool()> over) : over_(std::move(over)) {}

    bool done() const { return !over_ || over_(); }

    struct Awaiter {
        std::function<bool()> over;
        bool await_ready() const { return !over || over(); }
        void await_suspend(Routine::Handle h) {
            PredicateAwaiter wait{over};
            wait.await_suspend(h);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{over_}; }

private:
    std::function<bool()> over_;
};
