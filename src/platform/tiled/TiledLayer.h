// A tile, object, image or group layer. Group layers hold their children in drawing order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/tiled/TiledImage.h"
#include "platform/tiled/TiledObject.h"
#include "platform/tiled/TiledPropertyList.h"

namespace rv::platform {

enum class TiledLayerKind { Tile, Object, Image, Group };

struct TiledLayer {
    TiledLayerKind kind = TiledLayerKind::Tile;
    int id = 0;
    std::string name;
    std::string type;  // "class"
    bool visible = true;
    float opacity = 1.0f;
    // Pixels, relative to the parent group.
    Vec2 offset;
    Vec2 parallax{1.0f, 1.0f};
    std::string tintColor;
    TiledPropertyList properties;

    // Tile layers: width × height raw GIDs (flip flags included), row by row from the top.
    int width = 0;
    int height = 0;
    std::vector<uint32_t> gids;
    uint32_t RawGid(int column, int row) const { return gids[size_t(row) * size_t(width) + size_t(column)]; }

    // Object layers.
    std::vector<TiledObject> objects;
    std::string color;
    std::string drawOrder = "topdown";

    // Image layers.
    TiledImage image;

    // Group layers.
    std::vector<TiledLayer> layers;
};

}  // namespace rv::platform
