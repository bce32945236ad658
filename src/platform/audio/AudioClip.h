// A sound loaded into memory. With the mixer open it holds the decoded samples; on the
// silent backend it only knows its name and length.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace rv::platform {

class Assets;

class AudioClip {
public:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    // `device` keeps the mixer open while the samples are alive.
    AudioClip(std::string name, float length, ChunkPtr chunk = nullptr,
              std::shared_ptr<void> device = nullptr);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Opens the engine's audio first, so the clip matches the backend in use.
    static std::shared_ptr<AudioClip> LoadAsset(Assets& assets, const std::filesystem::path& file);

    const std::string& Name() const { return name; }
    // Seconds; 0 when unknown (a silent clip of a compressed file).
    float Length() const { return length; }
    Mix_Chunk* Chunk() const { return chunk.get(); }

private:
    std::string name;
    float length = 0.0f;
    ChunkPtr chunk;
    std::shared_ptr<void> device;
};

}  // namespace rv::platform
