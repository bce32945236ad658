/*
 * Builds textures from image files, solid colours or pictures, and gives access to their pixels.
 * Each factory ends in the constructor, which brings the surface to one pixel format, caches its
 * dimensions and assigns an id. PixelAt and ClearColor then address raw bytes and depend on that
 * format.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Picture.h"

namespace rv::platform {

namespace {
uint64_t NextTextureId() {
    // Ids start at 1, leaving the header's default of 0 unused, and the atomic counter keeps them
    // distinct when textures are made on several threads.
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

void Texture::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Texture::Texture(SurfacePtr source, std::string name_) : name(std::move(name_)), id(NextTextureId()) {
    // The pixel methods read four bytes per pixel in the order r, g, b, a, which RGBA32 means on
    // either byte order. If the conversion fails, the surface becomes null and the size stays 0 x
    // 0.
    if (source && source->format->format != SDL_PIXELFORMAT_RGBA32)
        source = SurfacePtr(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    surface = std::move(source);
    if (surface) {
        width = surface->w;
        height = surface->h;
    }
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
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
    // Outside the image, or without a surface, the answer is 0, the same value as a transparent
    // black pixel.
    if (!surface || x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    const uint8_t* p = row + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Texture::ClearColor(uint32_t rgb) {
    if (!surface)
        return;
    const uint8_t r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = row + x * 4;
            // Alpha takes no part in the match, and a matching pixel loses its colour as well as
            // its alpha.
            if (p[0] == r && p[1] == g && p[2] == b)
                p[0] = p[1] = p[2] = p[3] = 0;
        }
    }
}

std::shared_ptr<Texture> Texture::LoadAsset(Assets&, const std::filesystem::path& file) {
    return Load(file);
}

}  // namespace rv::platform
