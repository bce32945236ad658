/*
 * Walks the map's layers and attaches MapClouds to the tile layers whose properties ask for it,
 * sized from the view's grid. A view without a map is left alone.
 */
#include "map/CloudsSetup.h"

#include "fx/MapClouds.h"
#include "map/GridView.h"
#include "map/TiledProperties.h"
#include "platform/core/GameObject.h"
#include "platform/core/Properties.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledMapComponent.h"

namespace rv {

void CloudsSetup::SetUp(GridView& view) {
    platform::TiledMapComponent* map = view.MapComponent();
    if (!map)
        return;
    const platform::Int2 size = view.MapSize();
    const platform::Vec2 cell = view.CellSize();
    for (auto* layer : map->Owner().GetComponentsInChildren<platform::TiledLayerComponent>(true)) {
        if (layer->Kind() != platform::TiledLayerKind::Tile)
            continue;
        platform::GameObject& object = layer->Owner();
        const auto props = TiledProperties::Of(object);
        // Skipping layers that already have the component makes a repeated call harmless.
        if (!props || !props->moveClouds || object.GetComponent<MapClouds>())
            continue;
        auto& clouds = object.AddComponent<MapClouds>();
        // Cells times cell size: 40 cells of 0.5 give a width of 20.
        clouds.width = cell.x * float(size.x);
        clouds.height = cell.y * float(size.y);
        clouds.visibleOutsideMask = props->visibleOutsideMask;
    }
}

}  // namespace rv
