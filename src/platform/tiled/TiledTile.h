// What a tile set says about one of its tiles beyond its place in the atlas.
#pragma once

#include <string>
#include <vector>

#include "platform/tiled/TiledImage.h"
#include "platform/tiled/TiledObject.h"
#include "platform/tiled/TiledPropertyList.h"

namespace rv::platform {

struct TiledTileFrame {
    int tileId = 0;
    int durationMs = 0;
};

struct TiledTile {
    int id = 0;        // local to its tile set
    std::string type;  // "class" (or "type" before Tiled 1.9)
    TiledPropertyList properties;
    // Collision shapes, in pixels relative to the tile image's top-left corner.
    std::vector<TiledObject> collision;
    std::vector<TiledTileFrame> animation;
    // Image-collection tile sets only.
    TiledImage image;
    // Sub-rectangle of the image (Tiled 1.9+); width/height 0 = the whole tile.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

}  // namespace rv::platform
