// How TiledMapBuilder turns a map into scene objects.
#pragma once

#include <string>

#include "platform/render/SortingLayers.h"

namespace rv::platform {

struct TiledBuildOptions {
    // Layers without a "sortingLayer" property draw here (the game orders it below "layer1").
    std::string defaultSortingLayer = SortingLayers::DEFAULT;
    // Off for tests and tools that need only objects and colliders.
    bool loadImages = true;
};

}  // namespace rv::platform
