// Where steering reads the on-screen joystick: two axes, each -1 to 1.
#pragma once

namespace rv {

class JoystickAxes {
public:
    virtual ~JoystickAxes() = default;
    virtual float Horizontal() const = 0;
    virtual float Vertical() const = 0;
};

}  // namespace rv
