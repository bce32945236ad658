/*
 * Simulates playback by the clock alone: a voice is a stored end time, compared with the time of
 * the last Update.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace rv::platform {

AudioBackend::VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, float pan, bool loop) {
    ++plays;
    lastClip = clip.Name();
    VoiceId id = next++;
    // A 2.5 second clip started at 10 ends at 12.5; a clip of length 0 that does not loop has
    // ended at once.
    voices[id] = {loop ? -1.0 : now + clip.Length(), volume, pan};
    return id;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume, float pan) {
    auto it = voices.find(voice);
    if (it != voices.end()) {
        it->second.volume = volume;
        it->second.pan = pan;
    }
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices.find(voice);
    return it != voices.end() && (it->second.end < 0 || now < it->second.end);
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    return IsPlaying(voice) ? voices.at(voice).volume : -1.0f;
}

}  // namespace rv::platform
