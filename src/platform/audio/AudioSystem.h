// The engine's audio: the SDL2_mixer backend, or the silent one when headless or when no
// sound device opens (the game goes on without sound).
#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"
#include "platform/math/Vec2.h"

namespace rv::platform {

class Engine;

class AudioSystem final : public EngineSystem {
public:
    static AudioSystem& Of(Engine& engine);
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioBackend& Backend() { return *backend; }
    bool Silent() const { return backend->Silent(); }
    // Where spatial sounds are heard from: an active AudioListener, else the main camera.
    Vec2 ListenerPosition() const;

    void BeginFrame(Engine& engine) override;

private:
    Engine& engine;
    std::unique_ptr<AudioBackend> backend;
};

}  // namespace rv::platform
