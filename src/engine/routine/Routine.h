#pragma once

#include <coroutine>
#include <exception>
#include <utility>

class Scheduler;
struct RoutineTask;

// The return type of every cooperative routine. A Routine does nothing until it
// is started with Component::startRoutine (which runs it at once up to its first
// wait) or awaited from another routine (`co_await child()`, which runs the child
// at once and resumes the parent the moment the child finishes).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the awaiting parent, if any
        RoutineTask* task = nullptr;           // the started routine this frame belongs to
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a child routine. The child runs at once by a plain call; only if it
    // waits does the parent become its continuation. A child that finishes
    // without waiting returns straight to the parent, so a loop over many
    // instant children (a script's lines) never deepens the native stack, even
    // in builds where the compiler does not turn coroutine transfers into jumps.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().task = parent.promise().task;
            child.resume();
            if (child.done()) return false;
            child.promise().continuation = parent;
            return true;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{handle_}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};
