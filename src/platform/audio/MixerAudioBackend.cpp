/*
 * Opens SDL audio with a stereo mixer and maps voice ids to mixer channels. A table holds the id
 * last started on each channel. Once a newer sound takes a channel, the old id is no longer found,
 * so a late call for an ended voice cannot disturb the new one.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace rv::platform {

// The open device; closed when the backend and every clip made for it are gone.
struct MixerAudioBackend::Device {
    // Undoes Open in reverse order: channels, mixer, then the subsystem.
    ~Device() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // No Device exists yet to shut the subsystem down, so it is done by hand.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    return std::make_unique<MixerAudioBackend>(std::make_shared<Device>());
}

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<Device> device_)
    : device(std::move(device_)), channelVoice(CHANNELS, 0) {}

namespace {
void Apply(int channel, float volume, float pan) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 255 × 0.5, rounded to 128, and right
    // 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
}
}  // namespace

AudioBackend::VoiceId MixerAudioBackend::Play(const AudioClip& clip, float volume, float pan, bool loop) {
    if (!clip.Chunk())
        return 0;
    // Channel −1 asks for any free one; when all are busy the call returns −1 and the sound is
    // skipped. A loop count of −1 repeats without end.
    int channel = Mix_PlayChannel(-1, clip.Chunk(), loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS)
        return 0;
    Apply(channel, volume, pan);
    VoiceId id = next++;
    channelVoice[channel] = id;
    return id;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    // 0 marks an unused channel in the table, so a search for it would find one.
    if (voice == 0)
        return -1;
    auto it = std::find(channelVoice.begin(), channelVoice.end(), voice);
    return it == channelVoice.end() ? -1 : static_cast<int>(it - channelVoice.begin());
}

void MixerAudioBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0)
        return;
    Mix_HaltChannel(ch);
    channelVoice[ch] = 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume, float pan) {
    int ch = ChannelOf(voice);
    // An ended voice keeps its table entry until the channel is reused, so the entry alone does
    // not mean it is still sounding.
    if (ch >= 0 && Mix_Playing(ch))
        Apply(ch, volume, pan);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch);
}

}  // namespace rv::platform
