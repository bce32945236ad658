/*
 * Converts the current camera view into a rectangle anchored at its top-left corner.
 */
#include "platform/render/ViewRect.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderView.h"

namespace rv::platform {

ViewRect ViewRect::Visible(Engine& engine, Vec2 inset) {
    const RenderView view = RenderSystem::Of(engine).CurrentView(engine);
    const Vec2 size = view.WorldSize();
    ViewRect r;
    r.x = view.center.x - size.x / 2.0f + inset.x;
    r.y = view.center.y + size.y / 2.0f - inset.y;
    r.width = size.x - 2.0f * inset.x;
    // Negative because y points up: a view 10 high centred on 0 with inset 1 gives y = 4 and
    // height = -8, ending at -4.
    r.height = -(size.y - 2.0f * inset.y);
    return r;
}

}  // namespace rv::platform
