// Plays nothing, but keeps the bookkeeping (a voice lasts its clip's length, loops forever),
// so game code behaves the same with or without a sound card.
#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace rv::platform {

class SilentAudioBackend final : public AudioBackend {
public:
    VoiceId Play(const AudioClip& clip, float volume, float pan, bool loop) override;
    void Stop(VoiceId voice) override { voices.erase(voice); }
    void SetVolume(VoiceId voice, float volume, float pan) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double value) override { now = value; }
    bool Silent() const override { return true; }
    std::string Kind() const override { return "silent"; }

    size_t PlayCount() const { return plays; }
    const std::string& LastClip() const { return lastClip; }
    // The volume a voice would be heard at; −1 when it is not playing.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        double end;  // negative: loops
        float volume;
        float pan;
    };
    std::map<VoiceId, Voice> voices;
    VoiceId next = 1;
    double now = 0.0;
    size_t plays = 0;
    std::string lastClip;
};

}  // namespace rv::platform
