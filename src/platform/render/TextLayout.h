// Where world text sits relative to its object (anchor) and how its lines line up (alignment).
#pragma once

namespace rv::platform {

enum class TextAnchor {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};
enum class TextAlignment { left, center, right };

}  // namespace rv::platform
