/*
 * Turns a sound file into a shared clip in the form the engine's current backend can use: decoded
 * samples from SDL_mixer, or just a name and a length when nothing will be heard. Both paths work
 * out the length as bytes divided by the bytes of one frame and by the sample rate.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace rv::platform {

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

AudioClip::AudioClip(std::string name_, float length_, ChunkPtr chunk_, std::shared_ptr<void> device_)
    : name(std::move(name_)), length(length_), chunk(std::move(chunk_)), device(std::move(device_)) {}

// The samples go before the device token, which may close the mixer.
AudioClip::~AudioClip() {
    // Members are destroyed in reverse order of declaration, so without this reset the token would
    // be released before the samples.
    chunk.reset();
}

namespace {
// Seconds of a WAV file, read without an audio device; 0 for other formats.
float WavLength(const std::filesystem::path& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &bytes))
        return 0.0f;
    SDL_FreeWAV(buffer);
    int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    // For example, 176400 bytes of 16-bit stereo at 44100 Hz are 4 bytes a frame, so 44100 frames
    // or 1 second.
    return frameBytes > 0 && wav.freq > 0 ? static_cast<float>(bytes) / frameBytes / wav.freq : 0.0f;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(Assets& assets, const std::filesystem::path& file) {
    AudioBackend& backend = AudioSystem::Of(assets.GetEngine()).Backend();
    const std::string name = file.stem().string();
    if (backend.Silent()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            Log::Error("AudioClip: cannot open '" + file.string() + "'");
            return nullptr;
        }
        return std::make_shared<AudioClip>(name, WavLength(file));
    }
    ChunkPtr chunk(Mix_LoadWAV(file.string().c_str()));
    if (!chunk) {
        Log::Error("AudioClip: cannot read '" + file.string() + "': " + Mix_GetError());
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Mix_LoadWAV converts the samples to the mixer's output format, so the byte count has to be
    // read against that format and not the file's.
    Mix_QuerySpec(&freq, &format, &channels);
    int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    float length = frameBytes > 0 && freq > 0 ? static_cast<float>(chunk->alen) / frameBytes / freq : 0.0f;
    return std::make_shared<AudioClip>(name, length, std::move(chunk), backend.DeviceToken());
}

}  // namespace rv::platform
