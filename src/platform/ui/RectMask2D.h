// Cuts what is drawn below this object to its rectangle, and lets presses through only inside
// it: the viewport of a scroll view. Graphics with `maskable` off are drawn whole.
#pragma once

#include "platform/core/Component.h"

namespace rv::platform {

class RectMask2D final : public ComponentOf<RectMask2D> {};

}  // namespace rv::platform
