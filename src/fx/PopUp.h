// A floating text that rises from the object it follows and removes itself once it has
// nearly reached its offset.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace rv {

class PopUp : public platform::ComponentOf<PopUp> {
public:
    // Removed once less than this is left to rise.
    static constexpr float END_DISTANCE = 0.3f;

    void LateUpdate() override;

    platform::Handle<platform::GameObject> target;
    float speed = 3.0f;
    // Current offset from the target, and the offset it moves toward.
    platform::Vec3 position{0.0f, 0.0f, 0.0f};
    platform::Vec3 direction{0.0f, 2.0f, 0.0f};
};

}  // namespace rv
