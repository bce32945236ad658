// The physics layer (0 to 31) of a scene object. Kept as a small component so that copies
// made by Instantiate keep it; an object without one is on layer 0.
#pragma once

#include "platform/core/Component.h"

namespace rv::platform {

class GameObject;

class ObjectLayer : public ComponentOf<ObjectLayer> {
public:
    ObjectLayer() = default;
    explicit ObjectLayer(int layer_) : layer(layer_) {}

    int Value() const { return layer; }

    static int Of(const GameObject& object);
    // Re-filters the object's colliders: contacts the matrix no longer allows end with exits.
    static void Set(GameObject& object, int layer);

private:
    int layer = 0;
};

}  // namespace rv::platform
