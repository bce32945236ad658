// Centres the camera on the map at start, then follows the player smoothly.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

class PlayerCamera : public platform::ComponentOf<PlayerCamera> {
public:
    // Left edge, top edge, width and a negative height reaching down to the bottom edge.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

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
