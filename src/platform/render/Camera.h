// An orthographic camera: the scene is drawn as seen from its object's position and rotation.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/RenderView.h"

namespace rv::platform {

class Engine;

class Camera final : public ComponentOf<Camera> {
public:
    static inline const char* MAIN_CAMERA_TAG = "MainCamera";

    // The enabled camera in play tagged "MainCamera", else the first enabled one, else null.
    static Camera* Main(Engine& engine);
    RenderView ViewFor(Int2 screen) const;

    float orthographicSize = 5.0f;
    Color backgroundColor{0.1f, 0.12f, 0.1f, 1.0f};
};

}  // namespace rv::platform
