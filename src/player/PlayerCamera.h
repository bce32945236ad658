// Centres the camera on the map at start, then follows the player smoothly.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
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

        // A uniformly random point inside: x drawn first, then y.
        platform::Vec2 RandomPoint(platform::Random& random) const {
            const float px = random.Float(x, x + width);
            return {px, random.Float(y + height, y)};
        }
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
