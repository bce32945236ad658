// Plays clips at its object: a main clip (Play, Stop, loop) and one-shots. `mute` keeps
// sounds running at volume 0. Spatial sounds fade with the distance to the listener
// (linear roll-off from `minDistance` to `maxDistance`) and pan by its side.
// Disabling the source or its object stops its sounds.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace rv::platform {

class AudioSource final : public ComponentOf<AudioSource> {
public:
    enum class Rolloff { linear, logarithmic };

    AudioSource() = default;
    // A copy is silent until it plays.
    AudioSource(const AudioSource& other);

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // The main clip is playing.
    bool IsPlaying() const;
    // The volume the source is heard at now (after mute, volume and distance).
    float HeardVolume() const;
    size_t VoiceCount() const { return voices.size(); }

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    // 0: plain stereo, 1: fully positioned.
    float spatialBlend = 0.0f;
    Rolloff rolloff = Rolloff::logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Kept for the game's settings; pitch shifts are not produced.
    float dopplerLevel = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Voice {
        AudioBackend::VoiceId id;
        float scale;
        bool main;
    };
    AudioBackend* Out() const;
    float Attenuation(float& pan) const;
    void Refresh();

    std::vector<Voice> voices;
};

}  // namespace rv::platform
