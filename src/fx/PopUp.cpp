#include "fx/PopUp.h"

#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"

namespace rv {

void PopUp::LateUpdate() {
    const float t = platform::math::Clamp01(speed * GetEngine().GetTime().DeltaTime());
    // Without a target the text rises from where it stands.
    const platform::Vec3 base = target ? target->Position() : Owner().Position() - position;
    position = position + (direction - position) * t;
    Owner().SetPosition(base + position);
    if (direction.y - position.y < END_DISTANCE)
        GetEngine().Destroy(Owner());
}

}  // namespace rv
