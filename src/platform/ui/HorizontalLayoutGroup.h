// Lays the active children out left to right from the object's left edge, `spacing` apart,
// each keeping its own size and centred vertically; the object's width grows to fit them.
#pragma once

#include "platform/core/Component.h"

namespace rv::platform {

class HorizontalLayoutGroup final : public ComponentOf<HorizontalLayoutGroup> {
public:
    float spacing = 0.0f;

    // Places the children now; the group also does it after every frame's updates.
    void Layout();
    void LateUpdate() override { Layout(); }
};

}  // namespace rv::platform
