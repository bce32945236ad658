// Draws a sprite (or, with none, a solid rectangle of `size`) at its object, tinted by `color`.
#pragma once

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace rv::platform {

class SpriteRenderer final : public ComponentOf<SpriteRenderer, Renderer> {
public:
    void Draw(DrawContext& context) const override;
    bool Bounds(Vec2& min, Vec2& max) const override;
    // The four world corners: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> WorldCorners() const;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // World size at scale 1 when there is no sprite.
    Vec2 size{1.0f, 1.0f};
};

}  // namespace rv::platform
