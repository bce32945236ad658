/*
 * Chooses the engine's sound output once, when the system is created, and keeps it from then on,
 * so sources and clips work through one interface. It also tells them where the listener is and
 * passes the clock to the backend each frame.
 */
#include "platform/audio/AudioSystem.h"

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace rv::platform {

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (auto* a = engine.GetSystem<AudioSystem>())
        return *a;
    return engine.AddSystem<AudioSystem>(engine);
}

AudioSystem::AudioSystem(Engine& engine_) : engine(engine_) {
    if (!engine.Headless()) {
        std::string error;
        backend = MixerAudioBackend::Open(error);
        if (!backend)
            Log::Warning("Audio: no sound device (" + error + "), running silent");
    }
    // Covers both headless runs and a failed Open, so the backend is never null after
    // construction.
    if (!backend)
        backend = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

Vec2 AudioSystem::ListenerPosition() const {
    for (AudioListener* l : engine.FindObjectsOfType<AudioListener>())
        if (l->IsActiveAndEnabled())
            return l->Owner().Position().XY();
    if (Camera* c = Camera::Main(engine))
        return c->Owner().Position().XY();
    return {};
}

void AudioSystem::BeginFrame(Engine& e) {
    // Unscaled time lets silent voices run out at their normal pace while game time is slowed or
    // stopped.
    backend->Update(e.GetTime().UnscaledNow());
}

}  // namespace rv::platform
