/*
 * Plays a clip for each event through one shared helper, with hits much quieter than the rest.
 */
#include "player/PlayerSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace rv {

void PlayerSounds::Eat() {
    Play(eat, 1.0f);
}

void PlayerSounds::Hit() {
    Play(hit, HIT_VOLUME);
}

void PlayerSounds::Effect() {
    Play(good_effect, 1.0f);
}

void PlayerSounds::Play(const std::shared_ptr<platform::AudioClip>& clip, float volume) {
    // A missing audio source or an unset clip just means silence, so callers need not check.
    if (auto* source = Owner().GetComponent<platform::AudioSource>(); source && clip)
        source->PlayOneShot(clip, volume);
}

}  // namespace rv
