/*
 * Converts between image bytes and tightly packed RGBA pixels by way of SDL surfaces. Decode sends
 * PNG data to DecodePng, which checks the header's size first; both ways end in DecodeAs, which
 * does the decoding and checks the resulting size again. WritePng goes the other way, lending its
 * pixels to a surface.
 */
#include "platform/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <system_error>

namespace rv::platform {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Width and height from the IHDR chunk, read before anything is decoded.
bool ReadPngSize(std::span<const std::uint8_t> png, uint32_t& width, uint32_t& height) {
    static constexpr std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes, the chunk length 4 and its type 4, so width sits at 16 and
    // height at 20, ending at byte 24.
    if (png.size() < 24 || std::memcmp(png.data(), SIGNATURE, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores numbers high byte first: 00 00 01 00 reads as 256.
    auto be32 = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               uint32_t(png[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

}  // namespace

Picture::Picture(int width_, int height_)
    : width(width_),
      height(height_),
      pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::optional<Picture> Picture::DecodePng(std::span<const std::uint8_t> png) {
    uint32_t w = 0, h = 0;
    if (!ReadPngSize(png, w, h) || w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE)
        return std::nullopt;
    return DecodeAs(png, "PNG");
}

std::optional<Picture> Picture::Decode(std::span<const std::uint8_t> image) {
    uint32_t w = 0, h = 0;
    if (ReadPngSize(image, w, h))
        return DecodePng(image);
    return DecodeAs(image, nullptr);
}

std::optional<Picture> Picture::DecodeAs(std::span<const std::uint8_t> bytes, const char* type) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return std::nullopt;
    // The 1 hands rw to the library, which closes it even when loading fails.
    SurfacePtr loaded(type ? IMG_LoadTyped_RW(rw, 1, type) : IMG_Load_RW(rw, 1));
    if (!loaded)
        return std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0 || rgba->w > MAX_SIDE || rgba->h > MAX_SIDE)
        return std::nullopt;
    Picture picture(rgba->w, rgba->h);
    // Surface rows may be padded to pitch, so they are copied one by one into the packed buffer.
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.pixels.data() + y * row,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    SDL_UnlockSurface(rgba.get());
    return picture;
}

bool Picture::WritePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0)
        return false;
    // The surface borrows the pixels and does not free them; saving only reads them, hence the
    // const_cast.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                          height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return false;
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    if (IMG_SavePNG(surface.get(), temporary.c_str()) != 0)
        return false;
    // Renaming only after a complete write keeps a failed save from spoiling an existing file.
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (!ec)
        return true;
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace rv::platform
