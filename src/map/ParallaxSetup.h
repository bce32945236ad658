// Gives every map holder with a positive "parallax_value" a foreground parallax, its box
// chosen by "parallax_direction" in tile cells.
#pragma once

#include "map/MapFeatureSetup.h"
#include "map/ParallaxDirection.h"
#include "platform/math/Vec2.h"

namespace rv {

class ParallaxSetup : public MapFeatureSetup {
public:
    struct Box {
        float minX, maxX, minY, maxY;
    };
    static Box BoxFor(ParallaxDirection direction, platform::Vec2 cell);

    void SetUp(GridView& view) override;
};

}  // namespace rv
