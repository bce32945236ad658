// A TrueType font file, opened at each pixel size on first use (SDL2_ttf).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/math/Vec2.h"

typedef struct _TTF_Font TTF_Font;

namespace rv::platform {

class Assets;

class Font {
public:
    // Null and a logged error when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    static std::shared_ptr<Font> LoadAsset(Assets& assets, const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null when the size cannot be opened. Sizes are clamped to 1..512 pixels.
    TTF_Font* AtSize(int pixelSize) const;
    // Pixel size of a (possibly multi-line) text at that font size.
    Vec2 Measure(const std::string& text, int pixelSize) const;
    const std::string& Name() const { return name; }
    uint64_t Id() const { return id; }

private:
    struct Library;
    struct FontCloser {
        void operator()(TTF_Font* f) const;
    };
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by Load only.
    Font(Key, std::filesystem::path file, std::shared_ptr<Library> library);

private:
    std::filesystem::path file;
    std::string name;
    uint64_t id = 0;
    // Keeps SDL_ttf initialised while any font is alive.
    std::shared_ptr<Library> library;
    mutable std::map<int, std::unique_ptr<TTF_Font, FontCloser>> sizes;
};

}  // namespace rv::platform
