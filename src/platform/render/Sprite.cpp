/*
 * Builds sprites on shared textures and names them after the texture. Both constructors replace a
 * scale that is not positive by the default, so the division in WorldSize never meets zero.
 */
#include "platform/render/Sprite.h"

#include "platform/assets/Assets.h"

namespace rv::platform {

Sprite::Sprite(std::shared_ptr<Texture> texture_, float ppu)
    : texture(std::move(texture_)), pixelsPerUnit(ppu > 0 ? ppu : DEFAULT_PIXELS_PER_UNIT) {
    // Without a texture the rectangle stays empty and the world size is zero.
    if (texture) {
        rect = {0, 0, texture->Width(), texture->Height()};
        name = texture->Name();
    }
}

Sprite::Sprite(std::shared_ptr<Texture> texture_, PixelRect rect_, Vec2 pivot_, float ppu)
    : texture(std::move(texture_)),
      rect(rect_),
      pivot(pivot_),
      pixelsPerUnit(ppu > 0 ? ppu : DEFAULT_PIXELS_PER_UNIT) {
    if (texture)
        name = texture->Name();
}

std::shared_ptr<Sprite> Sprite::LoadAsset(Assets& assets, const std::filesystem::path& file) {
    auto texture = assets.Load<Texture>(file.string());
    // A failed load gives a null sprite, not one without a texture.
    return texture ? std::make_shared<Sprite>(texture) : nullptr;
}

}  // namespace rv::platform
