// Where sounds go: the SDL2_mixer device, or nowhere (silent). A voice is one playing sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rv::platform {

class AudioClip;

class AudioBackend {
public:
    using VoiceId = uint64_t;  // 0: none

    virtual ~AudioBackend() = default;
    // `volume` 0..1, `pan` −1 (left) .. 1 (right).
    virtual VoiceId Play(const AudioClip& clip, float volume, float pan, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume, float pan) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame, with unscaled seconds since start.
    virtual void Update(double /*now*/) {}
    virtual bool Silent() const = 0;
    // Keeps the device open while clips made for it live; null for the silent backend.
    virtual std::shared_ptr<void> DeviceToken() const { return nullptr; }
    virtual std::string Kind() const = 0;
};

}  // namespace rv::platform
