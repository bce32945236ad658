// Turns a loaded map into scene objects, in the shape the game's rules walk:
//
//   <map file name>          TiledMapComponent, Properties*
//     <layer or group>       TiledLayerComponent, Properties*, at its offset; groups nest
//       tile layer:          TiledTileLayerRenderer on "sortingLayer"/"sortingOrder";
//         "Tile (c, r)"        one child per cell whose tile has collision shapes, at the
//                              cell's top-left corner, with the tile's Properties* and colliders
//       object layer:
//         <object name>        TiledObjectComponent (id), Properties*, at its origin and
//                              rotation, with its own collider(s) and, for a tile object, a sprite
//       image layer:         a sprite of the image
//
// (* only when there is at least one property.) Rectangles become box colliders, circles
// circle colliders, other ellipses and polygons polygon colliders, polylines edge colliders;
// points get none. A map object whose properties have "isTrigger" true gets trigger colliders.
// Hidden layers and objects keep their colliders but are not drawn. A map property "surround"
// names a top-level tile layer whose painted area is repeated over everything outside the map,
// without colliders, so the world does not end at the map's edge.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/tiled/TiledBuildOptions.h"
#include "platform/tiled/TiledMap.h"

namespace rv::platform {

class GameObject;
class Scene;

class TiledMapBuilder {
public:
    static constexpr const char* SURROUND_PROPERTY = "surround";

    // Under `parent`, or as a root of the scene when null.
    static GameObject& Build(Scene& scene, std::shared_ptr<const TiledMap> map, GameObject* parent = nullptr,
                             const TiledBuildOptions& options = {});
    // Loads and builds; null, with the loader's error logged, when the file cannot be loaded.
    static GameObject* Load(Scene& scene, const std::filesystem::path& file, GameObject* parent = nullptr,
                            const TiledBuildOptions& options = {});
};

}  // namespace rv::platform
