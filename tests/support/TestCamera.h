// A main camera for scenes built in code: 8 units high, following a still point at once, over
// an empty map so the camera finds one.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/tiled/TiledMapComponent.h"
#include "player/PlayerCamera.h"

namespace rv::test {

inline PlayerCamera& MakeTestCamera(platform::Scene& scene, platform::Vec2 centre) {
    platform::GameObject& map = scene.CreateObject("CameraMap");
    map.CreateChild("Tiles").AddComponent<platform::TiledMapComponent>();
    platform::GameObject& focus = scene.CreateObject("Focus");
    focus.SetPosition(centre);
    platform::GameObject& o = scene.CreateObject("Camera");
    o.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    o.SetPosition(platform::Vec3(0.0f, 0.0f, -10.0f));
    o.AddComponent<platform::Camera>().orthographicSize = 4.0f;
    auto& camera = o.AddComponent<PlayerCamera>();
    camera.MapContainer = map;
    camera.target = focus;
    camera.smoothing = 1.0f;
    return camera;
}

}  // namespace rv::test
