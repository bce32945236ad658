// A rectangular sprite mask: renderers that draw inside or outside masks are clipped by its
// screen rectangle (the bounding box of its corners, so a rotated mask clips by its box).
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/render/RenderView.h"
#include "platform/render/ScreenRect.h"

namespace rv::platform {

class SpriteMask final : public ComponentOf<SpriteMask> {
public:
    ScreenRect ScreenBounds(const RenderView& view) const;

    // World size at scale 1, centred on the object plus `offset`.
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;
};

}  // namespace rv::platform
