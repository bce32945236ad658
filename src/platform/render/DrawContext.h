// What a renderer needs to draw itself in one frame.
#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderView.h"

namespace rv::platform {

struct DrawContext {
    RenderBackend& backend;
    RenderView view;
    double now = 0.0;  // game time, for material effects
    ClipList insideMasks;
    ClipList outsideMasks;
};

}  // namespace rv::platform
