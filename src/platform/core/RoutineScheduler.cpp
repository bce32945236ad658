/*
 * Drives coroutine chains from one list of heap-allocated states. Start takes over a routine's
 * frame and runs it to its first wait; the awaiters here record in the shared state what the chain
 * waits for, and Tick resumes the innermost routine once that holds. Stopping or failing just sets
 * flags. The frames are freed later by Sweep, which Tick calls after its pass.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rv::platform {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped: unknown error");
    }
    // An error ends the whole chain, not just this sub-routine.
    if (state)
        state->cancelled = true;
    // With no continuation, final_suspend marks the chain done and returns control to the
    // scheduler instead of resuming the awaiting parent.
    continuation = {};
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState& s = *h.promise().state;
    s.wait = RoutineState::Wait::seconds;
    // This is an absolute time: a wait of 0.5 begun at 10.0 ends in the first Tick where Now is at
    // least 10.5, so the overshoot depends on the frame length.
    s.resumeAt = s.scheduler->Now() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState& s = *h.promise().state;
    s.wait = RoutineState::Wait::frame;
    // Tick needs a frame count greater than this one, so a routine that starts waiting in frame 7
    // before that frame's pass is still held until frame 8.
    s.frame = s.scheduler->Frame();
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& s = *h.promise().state;
    s.wait = RoutineState::Wait::until;
    // The predicate moves into the state so that Tick can test it without resuming the coroutine.
    s.until = std::move(predicate);
}

RoutineScheduler::RoutineScheduler(const Time& t) : time(t) {}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

double RoutineScheduler::Now() const {
    return time.Now();
}
uint64_t RoutineScheduler::Frame() const {
    return time.FrameCount();
}

void RoutineScheduler::Start(Component* owner, Routine routine) {
    // From here the scheduler owns the frame, and the Routine's destructor no longer frees it.
    Routine::Handle h = routine.Release();
    if (!h)
        return;
    auto state = std::make_unique<RoutineState>();
    state->scheduler = this;
    state->owner = owner;
    state->root = h;
    state->leaf = h;
    h.promise().state = state.get();
    RoutineState& s = *state;
    // The state is listed before the first resume, so StopAll or CountOf called from the routine's
    // own body finds it. If that body starts more routines the vector may reallocate, but s refers
    // to the heap object and stays valid.
    states.push_back(std::move(state));
    Resume(s);
}

void RoutineScheduler::Resume(RoutineState& s) {
    // The old wait is cleared first because the resumed code may set a new one before resume
    // returns.
    s.wait = RoutineState::Wait::none;
    s.until = nullptr;
    // While this is set, Tick will not resume the same chain again and Sweep will not free its
    // frame, even if it has been cancelled.
    s.running = true;
    s.leaf.resume();
    s.running = false;
}

void RoutineScheduler::Tick() {
    // Routines started during this pass wait for the next one.
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states[i];
        if (s.cancelled || s.done || s.running)
            continue;
        bool ready = false;
        switch (s.wait) {
            case RoutineState::Wait::seconds:
                ready = time.Now() >= s.resumeAt;
                break;
            case RoutineState::Wait::frame:
                ready = time.FrameCount() > s.frame;
                break;
            case RoutineState::Wait::until: {
                try {
                    ready = s.until();
                } catch (const std::exception& e) {
                    Log::Error(std::string("Routine stopped: ") + e.what());
                    s.cancelled = true;
                }
                break;
            }
            case RoutineState::Wait::none:
                break;
        }
        if (ready && !s.cancelled)
            Resume(s);
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : states)
        if (s->owner == owner)
            s->cancelled = true;
}

size_t RoutineScheduler::CountOf(const Component* owner) const {
    return static_cast<size_t>(std::count_if(states.begin(), states.end(), [&](const auto& s) {
        return s->owner == owner && !s->cancelled && !s->done;
    }));
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(states.begin(), states.end(), [](const auto& s) { return !s->cancelled && !s->done; }));
}

void RoutineScheduler::DestroyFrames(RoutineState& s) {
    // Destroying the root frees the awaited sub-routines it holds as well.
    if (s.root)
        s.root.destroy();
    s.root = {};
    s.leaf = {};
}

void RoutineScheduler::Sweep() {
    // Frames are freed here, never while one of them runs, and in a pass of their own so a
    // frame's destructors may not start or stop routines under our feet.
    std::vector<std::unique_ptr<RoutineState>> ended;
    // The stable partition keeps the survivors in start order, which is the order Tick resumes
    // them in.
    auto keep = std::stable_partition(states.begin(), states.end(),
                                      [](const auto& s) { return s->running || !(s->cancelled || s->done); });
    std::move(keep, states.end(), std::back_inserter(ended));
    states.erase(keep, states.end());
    for (auto& s : ended)
        DestroyFrames(*s);
}

void RoutineScheduler::StopEverything() {
    for (auto& s : states)
        s->cancelled = true;
    Sweep();
}

}  // namespace rv::platform
