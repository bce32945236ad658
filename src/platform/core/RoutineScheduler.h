// Runs the started routines once a frame, in the order they were started.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace rv::platform {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    void Start(Component* owner, Routine routine);
    // Resumes every routine whose wait is over.
    void Tick();
    // Ends every routine of the component; a running one ends at its next wait.
    void StopAll(const Component* owner);
    size_t CountOf(const Component* owner) const;
    size_t Count() const;
    // Frees the frames of ended routines.
    void Sweep();
    void StopEverything();

    double Now() const;
    uint64_t Frame() const;

private:
    void Resume(RoutineState& state);
    static void DestroyFrames(RoutineState& state);

    const Time& time;
    std::vector<std::unique_ptr<RoutineState>> states;
};

}  // namespace rv::platform
