/*
 * Loads font files through SDL_ttf and measures text with them. Load starts or joins one shared
 * library object, then opens a first size to prove the file usable. AtSize opens further sizes on
 * demand and keeps them, and Measure goes through it, so both share one cache.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>

#include "platform/core/Log.h"

namespace rv::platform {

// Pairs TTF_Quit with a TTF_Init that succeeded.
struct Font::Library {
    Library() { ok = TTF_Init() == 0; }
    ~Library() {
        if (ok)
            TTF_Quit();
    }
    bool ok = false;
};

void Font::FontCloser::operator()(TTF_Font* f) const {
    TTF_CloseFont(f);
}

Font::Font(Key, std::filesystem::path file_, std::shared_ptr<Library> library_)
    : file(std::move(file_)), name(file.stem().string()), library(std::move(library_)) {
    static std::atomic<uint64_t> next{1};
    id = next++;
}

// Sizes must close before the library is released, since TTF_CloseFont may not follow TTF_Quit.
Font::~Font() {
    sizes.clear();
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    // A weak pointer lets the last font shut the library down; a later Load then starts it again.
    static std::weak_ptr<Library> shared;
    auto library = shared.lock();
    if (!library) {
        library = std::make_shared<Library>();
        shared = library;
    }
    if (!library->ok) {
        Log::Error(std::string("Font: SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    auto font = std::make_shared<Font>(Key{}, file, library);
    if (!font->AtSize(16)) {
        Log::Error("Font: cannot open '" + file.string() + "': " + TTF_GetError());
        return nullptr;
    }
    return font;
}

TTF_Font* Font::AtSize(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = sizes.find(pixelSize);
    if (it != sizes.end())
        return it->second.get();
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!f)
        return nullptr;
    sizes.emplace(pixelSize, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

Vec2 Font::Measure(const std::string& text, int pixelSize) const {
    TTF_Font* f = AtSize(pixelSize);
    if (!f)
        return {};
    std::istringstream lines(text);
    std::string line;
    int width = 0, count = 0;
    while (std::getline(lines, line)) {
        int w = 0, h = 0;
        if (!line.empty())
            TTF_SizeUTF8(f, line.c_str(), &w, &h);
        width = std::max(width, w);
        ++count;
    }
    // Empty text yields no lines but still measures one line high.
    count = std::max(count, 1);
    // With height 20 and line skip 24, three lines give 20 + 2 * 24 = 68.
    return {static_cast<float>(width),
            static_cast<float>(TTF_FontHeight(f) + (count - 1) * TTF_FontLineSkip(f))};
}

std::shared_ptr<Font> Font::LoadAsset(Assets&, const std::filesystem::path& file) {
    return Load(file);
}

}  // namespace rv::platform
