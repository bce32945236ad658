/*
 * Projects the mask's four corners to the screen and returns the box spanned by their extremes.
 */
#include "platform/render/SpriteMask.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace rv::platform {

ScreenRect SpriteMask::ScreenBounds(const RenderView& view) const {
    Vec2 h = size * 0.5f;
    Vec2 corners[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                       offset + Vec2{-h.x, h.y}};
    // Starts inverted so that the first corner replaces both limits, whichever way the screen axes
    // run.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : corners) {
        Vec2 s = view.WorldToScreen(Owner().TransformPoint(c));
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace rv::platform
