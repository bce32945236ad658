// A tile set, embedded in the map or read from a .tsx file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/tiled/TiledImage.h"
#include "platform/tiled/TiledPropertyList.h"
#include "platform/tiled/TiledTile.h"

namespace rv::platform {

struct TiledTileset {
    uint32_t firstGid = 1;
    // As written in the map for an external tile set; empty when embedded.
    std::string source;
    std::filesystem::path path;  // the .tsx file, joined with the map's folder
    std::string name;
    std::string type;  // "class"
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    // Pixels added to every tile's drawing position (and its collision shapes).
    Vec2 tileOffset;
    // "unspecified" (bottom-left on orthogonal maps), "topleft", "top", ..., "bottomright".
    std::string objectAlignment = "unspecified";
    // "tile" (tiles drawn at their own size) or "grid" (scaled to the map's cell).
    std::string tileRenderSize = "tile";
    std::string fillMode = "stretch";  // with "grid": "stretch" or "preserve-aspect-fit"
    TiledImage image;                  // empty for an image collection
    TiledPropertyList properties;
    // Only the tiles the file says something about, sorted by id.
    std::vector<TiledTile> tiles;

    const TiledTile* Tile(int localId) const;
    // The columns an atlas of this width holds, as the editor counts them when the file does
    // not say.
    int ColumnsFor(int imageWidth) const;
    // The tile shown `ms` milliseconds into the map's time: the tile itself, or the frame of
    // its animation due then.
    int FrameAt(int localId, int64_t ms) const;
    // The size a tile is drawn at before any grid scaling.
    Vec2 TileSize(int localId) const;
};

}  // namespace rv::platform
