// Centres the camera on the map at start, then follows the player smoothly.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/math/Vec2.h"
#include "platform/render/ViewRect.h"

namespace rv {

class PlayerCamera : public platform::ComponentOf<PlayerCamera> {
public:
    using Rect = platform::ViewRect;

    // The world seen through the main camera, shrunk by `inset` on every side.
    Rect GetVisibleRect(platform::Vec2 inset) const;

    void Start() override;
    void LateUpdate() override;
    void RemapReferences(const platform::CloneMap& map) override;

    platform::Handle<platform::GameObject> MapContainer;
    platform::Handle<platform::GameObject> target;
    // Share of the remaining distance covered per frame, 0 to 1.
    float smoothing = 0.1f;
    float baseOrthographicSize = 5.5f;
    // The map's size and centre.
    platform::Vec2 Size;
    platform::Vec2 Offset;
};

}  // namespace rv
