// One pointer (the mouse's left button or a finger) as a widget sees it.
#pragma once

#include <cstdint>

#include "platform/math/Vec2.h"

namespace rv::platform {

struct PointerEvent {
    bool touch = false;
    int64_t fingerId = 0;  // touches only
    Vec2 position;         // on the widget's canvas, reference pixels
    Vec2 pressPosition;    // where the press began, same space
    Vec2 screenPosition;   // output pixels, y down

    bool SamePointer(const PointerEvent& o) const {
        return touch == o.touch && (!touch || fingerId == o.fingerId);
    }
};

}  // namespace rv::platform
