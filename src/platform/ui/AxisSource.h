// Something that steers along two axes, each −1 … 1 (the on-screen joystick).
#pragma once

#include "platform/math/Vec2.h"

namespace rv::platform {

class AxisSource {
public:
    virtual ~AxisSource() = default;
    virtual Vec2 Vector() const = 0;
    virtual float Horizontal() const { return Vector().x; }
    virtual float Vertical() const { return Vector().y; }
};

}  // namespace rv::platform
