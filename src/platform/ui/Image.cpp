/*
 * Draws a sprite or a plain rectangle as a single quad. A filled image crops the rectangle and the
 * uv range by the same fraction, so the picture is cut off rather than squeezed. Canvas y runs up
 * while texture y runs down, so a vertical fill moves opposite ends of the two.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace rv::platform {

void Image::Draw(const UiDrawContext& context, const UiRect& rect) const {
    Color c = DrawColor();
    if (c.a <= 0.0f)
        return;
    // uv of the whole sprite: top-left and bottom-right, y down as textures are stored.
    Vec2 uv0{0, 0}, uv1{1, 1};
    const std::shared_ptr<Texture>* texture = nullptr;
    if (sprite && sprite->GetTexture()) {
        const Texture& t = *sprite->GetTexture();
        const Sprite::PixelRect& r = sprite->Rect();
        uv0 = {static_cast<float>(r.x) / t.Width(), static_cast<float>(r.y) / t.Height()};
        uv1 = {static_cast<float>(r.x + r.w) / t.Width(), static_cast<float>(r.y + r.h) / t.Height()};
        texture = &sprite->GetTexture();
    }
    UiRect shown = rect;
    if (type == Type::filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f)
            return;
        bool fromStart = fillOrigin == FillOrigin::start;
        if (fillMethod == FillMethod::horizontal) {
            // For a width of 200, uv 0 to 1 and a fill of 0.25, w is 50 and du 0.25: from the
            // start the left 50 show uv 0 to 0.25, from the end the right 50 show 0.75 to 1.
            float w = rect.Size().x * f, du = (uv1.x - uv0.x) * f;
            if (fromStart) {
                shown.max.x = rect.min.x + w;
                uv1.x = uv0.x + du;
            } else {
                shown.min.x = rect.max.x - w;
                uv0.x = uv1.x - du;
            }
        } else {
            float h = rect.Size().y * f, dv = (uv1.y - uv0.y) * f;
            // The bottom of the rectangle is the bottom row of the texture (uv1.y).
            if (fromStart) {
                shown.max.y = rect.min.y + h;
                uv0.y = uv1.y - dv;
            } else {
                // From the top, uv0.y stays and the lower edge moves up: a fill of 0.25 shows rows
                // 0 to 0.25 of the sprite.
                shown.min.y = rect.max.y - h;
                uv1.y = uv0.y + dv;
            }
        }
    }
    context.backend.DrawQuad(texture ? *texture : nullptr, context.Quad(shown, uv0, uv1), c, Clips(context));
}

}  // namespace rv::platform
