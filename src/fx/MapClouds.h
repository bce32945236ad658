// A cloud layer that scrolls sideways for ever: the layer makes two copies of itself, one a
// map's width to each side, and carries them along, jumping back by a width once it has gone
// far enough that the jump cannot be seen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class GameObject;
}

class MapClouds : public platform::ComponentOf<MapClouds> {
public:
    // World units a second.
    float speed = 0.5f;
    float width = 0.0f;
    float height = 0.0f;
    // Drawn only outside sprite masks.
    bool visibleOutsideMask = false;
    platform::Handle<platform::GameObject> next;
    platform::Handle<platform::GameObject> prev;

    void Start() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace rv
