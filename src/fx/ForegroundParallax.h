// A foreground layer that drifts against the camera's movement within a small box, so it
// seems nearer than the ground below it.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace rv {

class ForegroundParallax : public platform::ComponentOf<ForegroundParallax> {
public:
    // The box the layer's position stays in, world units.
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    // Share of the way to its target the layer moves each frame.
    float smoothing = 0.0f;
    // Drawn only outside sprite masks.
    bool visibleOutsideMask = false;
    platform::Vec3 lastCameraPosition;

    void Start() override;
    void Update() override;

private:
    bool CameraPosition(platform::Vec3& out) const;
};

}  // namespace rv
