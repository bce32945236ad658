// Plays through SDL2_mixer on the default sound device, one mixer channel per voice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rv::platform {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int CHANNELS = 32;

    // Null (with the reason in `error`) when there is no usable sound device.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);

    VoiceId Play(const AudioClip& clip, float volume, float pan, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume, float pan) override;
    bool IsPlaying(VoiceId voice) const override;
    bool Silent() const override { return false; }
    std::shared_ptr<void> DeviceToken() const override { return device; }
    std::string Kind() const override { return "mixer"; }

    struct Device;
    explicit MixerAudioBackend(std::shared_ptr<Device> device);

private:
    int ChannelOf(VoiceId voice) const;

    std::shared_ptr<Device> device;
    std::vector<VoiceId> channelVoice;
    VoiceId next = 1;
};

}  // namespace rv::platform
