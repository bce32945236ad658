// Timed routines as C++20 coroutines. A routine belongs to a component, runs at once up to
// its first wait, and ends when its object is deactivated or destroyed.
//
//   Routine Blink() {
//       for (int i = 0; i < 4; ++i) { Flip(); co_await WaitSeconds(0.2f); }
//   }
//   StartRoutine(Blink());
//
// A routine may co_await another Routine to run it to its end first. Write routines as
// member functions (or free functions taking what they need by value): a lambda coroutine
// dies with its closure.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace rv::platform {

class RoutineScheduler;
class Component;

// What one chain of routines (a started routine and the sub-routines it awaits) is waiting for.
// It lives in the scheduler, so a resumed wait never reads a stale copy.
struct RoutineState {
    enum class Wait { none, seconds, frame, until };

    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
    Wait wait = Wait::none;
    double resumeAt = 0.0;
    uint64_t frame = 0;
    std::function<bool()> until;
    bool running = false;
    bool cancelled = false;
    bool done = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto& p = h.promise();
                    if (p.continuation) {
                        p.state->leaf = p.continuation;
                        return p.continuation;
                    }
                    p.state->done = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle.promise().state = parent.promise().state;
        handle.promise().continuation = parent;
        handle.promise().state->leaf = handle;
        return handle;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Destroy() {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Waits this many seconds of scaled game time (time scale 0 holds it).
struct WaitSeconds {
    explicit WaitSeconds(float seconds_) : seconds(seconds_) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resumes once the predicate holds; checked once a frame (also while paused).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

}  // namespace rv::platform
