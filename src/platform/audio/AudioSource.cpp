/*
 * Starts clips on the engine's audio backend and keeps a list of the voices it got back, each with
 * its own volume scale and a mark for the main one. Each late update drops the voices that have
 * ended and sends the others a fresh volume and pan, so changes to the settings or the position
 * are heard while a sound plays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace rv::platform {

// The voice list is left out: two sources holding the same ids would stop and adjust each other's
// sounds.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf(o),
      clip(o.clip),
      volume(o.volume),
      mute(o.mute),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      spatialBlend(o.spatialBlend),
      rolloff(o.rolloff),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      dopplerLevel(o.dopplerLevel) {}

AudioBackend* AudioSource::Out() const {
    if (!HasOwner() || !Engine::HasCurrent())
        return nullptr;
    return &AudioSystem::Of(GetEngine()).Backend();
}

float AudioSource::Attenuation(float& pan) const {
    pan = 0.0f;
    if (spatialBlend <= 0.0f || !HasOwner())
        return 1.0f;
    Vec2 d = Owner().Position().XY() - AudioSystem::Of(GetEngine()).ListenerPosition();
    float dist = d.Length();
    // The gap of 1e-4 gives the divisions below a non-zero divisor even when both distances are 0.
    float lo = std::max(0.0f, minDistance), hi = std::max(lo + 1e-4f, maxDistance);
    float a = 1.0f;
    if (dist > lo) {
        // With distances 1 and 500, a sound 4 units away gets 1/4 = 0.25 on the logarithmic curve
        // and 496/499, about 0.99, on the linear one. The logarithmic curve drops straight to 0 at
        // the far limit.
        a = rolloff == Rolloff::linear ? std::clamp((hi - dist) / (hi - lo), 0.0f, 1.0f)
                                       : (dist >= hi ? 0.0f : std::clamp(lo / dist, 0.0f, 1.0f));
    }
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    pan = blend * std::clamp(d.x / hi, -1.0f, 1.0f);
    // A blend of 0.5 with a = 0.25 gives 0.5 + 0.125 = 0.625.
    return (1.0f - blend) + blend * a;
}

float AudioSource::HeardVolume() const {
    if (mute)
        return 0.0f;
    float pan = 0.0f;
    return std::clamp(volume, 0.0f, 1.0f) * Attenuation(pan);
}

void AudioSource::Play() {
    AudioBackend* out = Out();
    if (!out || !clip || !IsActiveAndEnabled())
        return;
    // Starting the main clip again cuts its previous voice; one-shots play on.
    for (auto& v : voices)
        if (v.main)
            out->Stop(v.id);
    std::erase_if(voices, [](const Voice& v) { return v.main; });
    float pan = 0.0f;
    // When muted, Attenuation is not called and pan stays 0 until the next Refresh sends the real
    // one.
    float heard = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * Attenuation(pan);
    if (auto id = out->Play(*clip, heard, pan, loop))
        voices.push_back({id, 1.0f, true});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioBackend* out = Out();
    if (!out || !oneShot || !IsActiveAndEnabled())
        return;
    float pan = 0.0f;
    float heard = mute ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f) * Attenuation(pan);
    // The scale is kept so that Refresh can combine it with later changes of the source's volume.
    if (auto id = out->Play(*oneShot, heard, pan, false))
        voices.push_back({id, volumeScale, false});
}

void AudioSource::Stop() {
    if (AudioBackend* out = Out())
        for (auto& v : voices)
            out->Stop(v.id);
    voices.clear();
}

bool AudioSource::IsPlaying() const {
    AudioBackend* out = Out();
    if (!out)
        return false;
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return v.main && out->IsPlaying(v.id); });
}

void AudioSource::Refresh() {
    AudioBackend* out = Out();
    if (!out)
        return;
    std::erase_if(voices, [&](const Voice& v) { return !out->IsPlaying(v.id); });
    float pan = 0.0f;
    float a = Attenuation(pan);
    for (auto& v : voices)
        out->SetVolume(v.id, mute ? 0.0f : std::clamp(volume * v.scale, 0.0f, 1.0f) * a, pan);
}

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}
void AudioSource::LateUpdate() {
    Refresh();
}

}  // namespace rv::platform
