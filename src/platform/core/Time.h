// Game time: frame delta, the fixed step and the global time scale (0 is the pause).
#pragma once

#include <cstdint>

namespace rv::platform {

class Time {
public:
    static constexpr float FIXED_STEP = 0.02f;
    // Frames longer than this (a stall, a debugger break) are cut, so catch-up stays bounded.
    static constexpr float MAX_FRAME_DELTA = 1.0f / 3.0f;

    // Scaled seconds of this frame; the fixed step while a fixed update runs.
    float DeltaTime() const { return inFixedStep ? FixedDeltaTime() : deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float FixedDeltaTime() const { return FIXED_STEP; }
    // Scaled seconds since the engine started.
    double Now() const { return inFixedStep ? fixedTime : time; }
    double UnscaledNow() const { return unscaledTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    uint64_t FrameCount() const { return frameCount; }
    bool InFixedStep() const { return inFixedStep; }

private:
    friend class Engine;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double accumulator = 0.0;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace rv::platform
