// Switches the debug lines on and off: every frame its `showGizmos` decides whether the debug
// line list is drawn (after the camera has drawn the scene). The list itself is the render
// system's, shared by every debug view.
#pragma once

#include "platform/core/Component.h"

namespace rv {

namespace platform {
class DebugDraw;
}

class GizmoManager : public platform::ComponentOf<GizmoManager> {
public:
    bool showGizmos = true;

    // The shared debug line list and its show switch.
    static platform::DebugDraw& Lines();

    void Update() override;
};

}  // namespace rv
