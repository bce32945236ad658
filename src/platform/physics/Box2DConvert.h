// Our vectors to Box2D's and back, for the physics wrappers' own use.
#pragma once

#include <box2d/b2_math.h>

#include "platform/math/Vec2.h"

namespace rv::platform {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace rv::platform
