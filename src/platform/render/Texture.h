// An image in memory (RGBA pixels). Render backends upload it on first use and drop their
// copy when the texture is gone. A PNG file's pixels are decoded when first asked for: a
// headless run, which never draws, only needs the sizes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Surface;

namespace rv::platform {

class Assets;
class Picture;

class Texture {
public:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    // Takes the surface, converted to RGBA32.
    explicit Texture(SurfacePtr surface, std::string name = "");
    // Null and a logged error when the file cannot be read as an image. A PNG is read now and
    // decoded on first use; pixels that turn out unreadable then are logged and read as none.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // On: a loaded PNG is decoded at once (the benchmarks' plain reference).
    static inline bool decodeAtLoad = false;
    static std::shared_ptr<Texture> LoadAsset(Assets& assets, const std::filesystem::path& file);
    // width × height pixels of one colour (bytes r, g, b, a).
    static std::shared_ptr<Texture> Solid(int width, int height, uint32_t rgba);
    // A copy of a picture's pixels; null for an empty or inconsistent picture.
    static std::shared_ptr<Texture> FromPicture(const Picture& picture, std::string name = "");

    int Width() const { return width; }
    int Height() const { return height; }
    const std::string& Name() const { return name; }
    uint64_t Id() const { return id; }
    // Null when there are no pixels. Decodes a loaded PNG on the first call; any thread.
    SDL_Surface* Surface() const;
    // Pixel (x, y) as 0xRRGGBBAA; y = 0 is the top row.
    uint32_t PixelAt(int x, int y) const;
    // Makes every pixel of colour 0xRRGGBB fully transparent (a colour key); before first use.
    void ClearColor(uint32_t rgb);
    // Every pixel has full alpha: backends may copy it without blending when it is drawn untinted
    // in alpha. Set by whoever made the pixels.
    bool Opaque() const { return opaque; }
    void SetOpaque(bool value) { opaque = value; }

private:
    struct Encoded {};
    Texture(Encoded, std::vector<unsigned char> bytes, int width, int height, std::string name);
    void Decode() const;

    mutable SurfacePtr surface;
    // The file's bytes until they are decoded.
    mutable std::vector<unsigned char> encoded;
    mutable std::once_flag decodeOnce;
    std::string name;
    int width = 0;
    int height = 0;
    uint64_t id = 0;
    bool opaque = false;
};

}  // namespace rv::platform
