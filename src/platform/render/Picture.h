// A picture as RGBA pixels in memory, decoded from PNG or any format the image library reads
// and written to PNG. Depends on SDL_image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace rv::platform {

class Picture {
public:
    // Bounds what a stored file can make the game allocate.
    static constexpr int MAX_SIDE = 4096;

    // Transparent black.
    Picture(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    // Four bytes per pixel (R, G, B, A), rows from the top.
    std::vector<std::uint8_t>& Pixels() { return pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }

    // None when the bytes are not a PNG or a side is 0 or above MAX_SIDE; the size is the
    // PNG's own.
    static std::optional<Picture> DecodePng(std::span<const std::uint8_t> png);
    // Any format the image library reads (a downloaded picture may be a JPEG); the same limits.
    static std::optional<Picture> Decode(std::span<const std::uint8_t> image);
    // Writes a PNG file through a temporary file beside it; false when that fails.
    bool WritePng(const std::filesystem::path& file) const;

private:
    // `type` null: the library guesses the format.
    static std::optional<Picture> DecodeAs(std::span<const std::uint8_t> bytes, const char* type);

    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

}  // namespace rv::platform
