// On the scene object of a tile, object, image or group layer of a built map.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/tiled/TiledLayer.h"

namespace rv::platform {

class TiledLayerComponent : public ComponentOf<TiledLayerComponent> {
public:
    TiledLayerComponent() = default;
    TiledLayerComponent(TiledLayerKind kind_, int id_) : kind(kind_), id(id_) {}

    TiledLayerKind Kind() const { return kind; }
    int Id() const { return id; }

private:
    TiledLayerKind kind = TiledLayerKind::Tile;
    int id = 0;
};

}  // namespace rv::platform
