#include "platform/render/Sprite.h"

namespace rv::platform {

Sprite::Sprite(std::shared_ptr<Texture> texture_, float ppu)
    : texture(std::move(texture_)), pixelsPerUnit(ppu > 0 ? ppu : DEFAULT_PIXELS_PER_UNIT) {
    if (texture) {
        rect = {0, 0, texture->Width(), texture->Height()};
        name = texture->Name();
    }
}

Sprite::Sprite(std::shared_ptr<Texture> texture_, PixelRect rect_, Vec2 pivot_, float ppu)
    : texture(std::move(texture_)), rect(rect_), pivot(pivot_), pixelsPerUnit(ppu > 0 ? ppu : DEFAULT_PIXELS_PER_UNIT) {
    if (texture) name = texture->Name();
}

}  // namespace rv::platform
