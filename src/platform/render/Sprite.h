// A rectangle of a texture drawn as a quad in the world: its size in world units is its
// pixel size over `pixelsPerUnit` (32 by default: one map tile is one unit).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/render/Texture.h"

namespace rv::platform {

class Assets;

class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 32.0f;

    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // The whole texture, pivot at the centre.
    explicit Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
    // `rect` in pixels from the texture's top-left; `pivot` in 0..1 from the rect's bottom-left.
    Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot,
           float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);

    // The whole image at the address, through the asset cache.
    static std::shared_ptr<Sprite> LoadAsset(Assets& assets, const std::filesystem::path& file);

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    const PixelRect& Rect() const { return rect; }
    Vec2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Size in world units at scale 1.
    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    std::string name;

private:
    std::shared_ptr<Texture> texture;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
};

}  // namespace rv::platform
