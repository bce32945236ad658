/*
 * Walks the property holders under the map's object and configures a ForegroundParallax on those
 * with a positive parallax value, taking the movement limits from BoxFor. A view without a map
 * component is left alone.
 */
#include "map/ParallaxSetup.h"

#include "fx/ForegroundParallax.h"
#include "map/GridView.h"
#include "map/TiledProperties.h"
#include "platform/core/GameObject.h"
#include "platform/core/Properties.h"
#include "platform/tiled/TiledMapComponent.h"

namespace rv {

// Example: for a cell of (2, 3), bottomLeft gives x from -2 to 0 and y from -6 to -3, while top
// fixes x at 0 and lets y run from -3 to 0.
ParallaxSetup::Box ParallaxSetup::BoxFor(ParallaxDirection direction, platform::Vec2 cell) {
    const float w = cell.x, h = cell.y;
    switch (direction) {
        case ParallaxDirection::top:
            return {0, 0, -h, 0};
        case ParallaxDirection::bottom:
            return {0, 0, -2 * h, -h};
        case ParallaxDirection::left:
            return {-w, 0, 0, 0};
        case ParallaxDirection::right:
            return {0, w, 0, 0};
        case ParallaxDirection::topLeft:
            return {-w, 0, -h, 0};
        case ParallaxDirection::topRight:
            return {0, w, -h, 0};
        case ParallaxDirection::bottomLeft:
            return {-w, 0, -2 * h, -h};
        case ParallaxDirection::bottomRight:
            return {0, w, -2 * h, -h};
        case ParallaxDirection::unknown:
            break;
    }
    // An unknown direction, or a value outside the enum, gets one cell of room each way.
    return {-w, w, -h, h};
}

void ParallaxSetup::SetUp(GridView& view) {
    platform::TiledMapComponent* map = view.MapComponent();
    if (!map)
        return;
    for (platform::Properties* holder : map->Owner().GetComponentsInChildren<platform::Properties>(true)) {
        const TiledProperties props = TiledProperties::From(*holder);
        // The negated test skips NaN as well as zero and negative values.
        if (!(props.parallax_value > 0.0f))
            continue;
        platform::GameObject& object = holder->Owner();
        auto* parallax = object.GetComponent<ForegroundParallax>();
        // An existing component is reused and its settings overwritten, so a holder does not gain
        // a second one here.
        if (!parallax)
            parallax = &object.AddComponent<ForegroundParallax>();
        const Box box = BoxFor(props.parallax_direction, view.CellSize());
        parallax->minX = box.minX;
        parallax->maxX = box.maxX;
        parallax->minY = box.minY;
        parallax->maxY = box.maxY;
        parallax->smoothing = props.parallax_value;
        parallax->visibleOutsideMask = props.visibleOutsideMask;
    }
}

}  // namespace rv
