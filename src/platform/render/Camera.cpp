/*
 * Picks the camera to draw from, and packs its pose, size and the screen into a RenderView.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace rv::platform {

Camera* Camera::Main(Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        if (!c->IsActiveAndEnabled())
            continue;
        // A tagged camera wins at once, even after an untagged one was noted in first.
        if (c->Owner().CompareTag(MAIN_CAMERA_TAG))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

RenderView Camera::ViewFor(Int2 screen) const {
    RenderView v;
    v.center = Owner().Position().XY();
    v.rotation = Owner().Rotation();
    v.orthographicSize = orthographicSize;
    v.screen = screen;
    return v;
}

}  // namespace rv::platform
