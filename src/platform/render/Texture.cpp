#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/core/Log.h"
#include "platform/render/Picture.h"

namespace rv::platform {

namespace {
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A PNG's size from its signature and header chunk; false when the bytes do not start as one.
bool PngSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    static constexpr std::array<unsigned char, 16> START = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                            0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (bytes.size() < 24 || !std::equal(START.begin(), START.end(), bytes.begin()))
        return false;
    const uint32_t w = BigEndian(bytes.data() + 16);
    const uint32_t h = BigEndian(bytes.data() + 20);
    // Larger than any surface SDL makes.
    constexpr uint32_t LIMIT = 1u << 15;
    if (w == 0 || h == 0 || w > LIMIT || h > LIMIT)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

Texture::SurfacePtr ToRgba(Texture::SurfacePtr source) {
    if (source && source->format->format != SDL_PIXELFORMAT_RGBA32)
        source = Texture::SurfacePtr(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return source;
}
}  // namespace

void Texture::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Texture::Texture(SurfacePtr source, std::string name_)
    : surface(ToRgba(std::move(source))), name(std::move(name_)), id(NextTextureId()) {
    if (surface) {
        width = surface->w;
        height = surface->h;
    }
}

Texture::Texture(Encoded, std::vector<unsigned char> bytes, int width_, int height_, std::string name_)
    : encoded(std::move(bytes)),
      name(std::move(name_)),
      width(width_),
      height(height_),
      id(NextTextureId()) {}

SDL_Surface* Texture::Surface() const {
    std::call_once(decodeOnce, [this] { Decode(); });
    return surface.get();
}

void Texture::Decode() const {
    if (encoded.empty())
        return;
    std::vector<unsigned char> bytes = std::move(encoded);
    encoded.clear();
    SurfacePtr s(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!s) {
        Log::Error("Texture: cannot read '" + name + "': " + IMG_GetError());
        return;
    }
    s = ToRgba(std::move(s));
    // The header promised these sizes; pixels of others would be read out of bounds.
    if (!s || s->w != width || s->h != height) {
        Log::Error("Texture: '" + name + "' does not decode to its header's size");
        return;
    }
    surface = std::move(s);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    if (std::ifstream in{file, std::ios::binary | std::ios::ate}) {
        // SDL reads memory of an int's size at most; anything larger goes the eager way.
        const std::streamoff size = in.tellg();
        const bool fits = size > 0 && size <= std::numeric_limits<int>::max();
        std::vector<unsigned char> bytes(fits ? static_cast<size_t>(size) : 0);
        in.seekg(0);
        int w = 0, h = 0;
        if (fits &&
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) &&
            PngSize(bytes, w, h)) {
            std::shared_ptr<Texture> t(
                new Texture(Encoded{}, std::move(bytes), w, h, file.filename().string()));
            if (decodeAtLoad)
                t->Surface();
            return t;
        }
    }
    // Not a PNG: decoded now, so that a file that is no image at all is found out here.
    SurfacePtr s(IMG_Load(file.string().c_str()));
    if (!s) {
        Log::Error("Texture: cannot read '" + file.string() + "': " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(s), file.filename().string());
}

std::shared_ptr<Texture> Texture::Solid(int w, int h, uint32_t rgba) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s)
        return nullptr;
    // The colour is unpacked from the top byte down: 0xFF8000FF gives r = 255, g = 128, b = 0, a =
    // 255.
    SDL_FillRect(
        s.get(), nullptr,
        SDL_MapRGBA(s->format, (rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
    return std::make_shared<Texture>(std::move(s), "solid");
}

std::shared_ptr<Texture> Texture::FromPicture(const Picture& picture, std::string name) {
    const int w = picture.Width(), h = picture.Height();
    // The byte count must be exactly four per pixel, or the row copies below could read past the
    // end of the picture.
    if (w <= 0 || h <= 0 || picture.Pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return nullptr;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s)
        return nullptr;
    const uint8_t* source = picture.Pixels().data();
    auto* rows = static_cast<uint8_t*>(s->pixels);
    // Copied row by row because the surface's pitch may be larger than w * 4, while the picture's
    // rows are tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(rows + y * s->pitch, source + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    return std::make_shared<Texture>(std::move(s), std::move(name));
}

uint32_t Texture::PixelAt(int x, int y) const {
    const SDL_Surface* pixels = Surface();
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
    const uint8_t* p = row + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Texture::ClearColor(uint32_t rgb) {
    SDL_Surface* pixels = Surface();
    if (!pixels)
        return;
    const uint8_t r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = row + x * 4;
            if (p[0] == r && p[1] == g && p[2] == b)
                p[0] = p[1] = p[2] = p[3] = 0;
        }
    }
}

std::shared_ptr<Texture> Texture::LoadAsset(Assets&, const std::filesystem::path& file) {
    return Load(file);
}

}  // namespace rv::platform
