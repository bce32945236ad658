// Direction of a foreground parallax's clamp box.
#pragma once

namespace rv {

enum class ParallaxDirection {
    unknown = 0,
    top = 1,
    bottom = 2,
    left = 3,
    right = 4,
    topLeft = 5,
    topRight = 6,
    bottomLeft = 7,
    bottomRight = 8,
};

}  // namespace rv
