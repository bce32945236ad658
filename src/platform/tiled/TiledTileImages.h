// The textures of a map's tile sets and where each tile lies in them.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/tiled/TiledMap.h"

namespace rv::platform {

class TiledTileImages {
public:
    struct Source {
        std::shared_ptr<Texture> texture;  // null: nothing to draw
        int x = 0, y = 0, w = 0, h = 0;    // pixels from the texture's top-left
    };

    TiledTileImages() = default;
    // Loads every tile set image once, its transparent colour cleared; a missing image is
    // logged and its tiles not drawn.
    explicit TiledTileImages(const TiledMap& map);

    // The image of a GID (flags ignored); texture null when there is none.
    Source Find(const TiledMap& map, uint32_t gid) const;

private:
    std::vector<std::shared_ptr<Texture>> atlases;         // by tile set index
    std::vector<int> columns;                              // by tile set index
    std::map<uint32_t, std::shared_ptr<Texture>> singles;  // image-collection tiles by GID
};

}  // namespace rv::platform
