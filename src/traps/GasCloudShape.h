// Keeps a gas cloud's trigger in step with the puff: while enabled, the cloud grows with the
// vent's animation (a scale change rebuilds its collider at the new size); disabled, it keeps
// the shape it has.
#pragma once

#include "platform/core/Component.h"

namespace rv {

class GasCloudShape : public platform::ComponentOf<GasCloudShape> {
public:
    // The share of its full size the cloud starts the puff at.
    float startScale = 0.3f;

    void LateUpdate() override;
};

}  // namespace rv
