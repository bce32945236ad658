// A subsystem the frame loop drives besides components: input, physics, rendering, audio.
#pragma once

namespace rv::platform {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of a frame, before any fixed step (input is read here).
    virtual void BeginFrame(Engine&) {}
    // After the fixed updates of one step.
    virtual void FixedStep(Engine&, float /*step*/) {}
    // After end-of-frame destruction.
    virtual void Render(Engine&) {}
    // The active scene has been taken down; the next one is about to be built.
    virtual void SceneUnloaded(Engine&) {}
};

}  // namespace rv::platform
