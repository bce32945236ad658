// On the root object of a built map: the loaded map, its size in tiles and the size of a tile
// in world units (always one).
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"
#include "platform/tiled/TiledMap.h"

namespace rv::platform {

class GameObject;

class TiledMapComponent : public ComponentOf<TiledMapComponent> {
public:
    TiledMapComponent() = default;
    explicit TiledMapComponent(std::shared_ptr<const TiledMap> map_) : map(std::move(map_)) {}

    const TiledMap* Map() const { return map.get(); }
    const std::shared_ptr<const TiledMap>& SharedMap() const { return map; }
    Int2 MapSize() const { return map ? Int2{map->width, map->height} : Int2{0, 0}; }
    Vec2 CellSize() const { return {1.0f, 1.0f}; }
    // The scene object of the map object with that id (inactive ones too), or null.
    GameObject* FindMapObject(int id) const;

private:
    std::shared_ptr<const TiledMap> map;
};

}  // namespace rv::platform
