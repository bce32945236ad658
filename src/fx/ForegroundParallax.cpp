/*
 * Moves a layer opposite to the camera's movement since the previous frame, kept within limits and
 * eased. Start records the camera position that the first Update measures from.
 */
#include "fx/ForegroundParallax.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tiled/TiledTileLayerRenderer.h"

namespace rv {

using platform::Vec3;

bool ForegroundParallax::CameraPosition(Vec3& out) const {
    platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (!camera)
        return false;
    out = camera->Owner().Position();
    return true;
}

void ForegroundParallax::Start() {
    CameraPosition(lastCameraPosition);
    if (visibleOutsideMask)
        for (auto* r : Owner().GetComponentsInChildren<platform::TiledTileLayerRenderer>(true))
            r->maskInteraction = platform::Renderer::MaskInteraction::visibleOutsideMask;
}

void ForegroundParallax::Update() {
    Vec3 camera;
    if (!CameraPosition(camera))
        return;
    const Vec3 d(camera.x - lastCameraPosition.x, camera.y - lastCameraPosition.y,
                 camera.z - lastCameraPosition.z);
    const Vec3 own = Owner().Position();
    // With x at 0, limits of -1 and 1 and a camera step of 2, the target is -1; smoothing 0.5 then
    // moves the layer to -0.5. Depth has no limits.
    const Vec3 target(std::clamp(own.x - d.x, minX, maxX), std::clamp(own.y - d.y, minY, maxY), own.z - d.z);
    const float t = std::clamp(smoothing, 0.0f, 1.0f);
    Owner().SetPosition(
        Vec3(own.x + (target.x - own.x) * t, own.y + (target.y - own.y) * t, own.z + (target.z - own.z) * t));
    lastCameraPosition = camera;
}

}  // namespace rv
