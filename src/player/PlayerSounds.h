// The player's one-shot sounds, played on the audio source of its object.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace rv {

class PlayerSounds : public platform::ComponentOf<PlayerSounds> {
public:
    static constexpr float HIT_VOLUME = 0.1f;

    void Eat();
    void Hit();
    void Effect();

    std::shared_ptr<platform::AudioClip> eat;
    std::shared_ptr<platform::AudioClip> hit;
    std::shared_ptr<platform::AudioClip> bad_effect;
    std::shared_ptr<platform::AudioClip> good_effect;

private:
    void Play(const std::shared_ptr<platform::AudioClip>& clip, float volume);
};

}  // namespace rv
