// A map object (or a collision shape of a tile), in Tiled pixels as written in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/tiled/TiledPropertyList.h"

namespace rv::platform {

enum class TiledObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

struct TiledObject {
    int id = 0;  // unique in the map; 0 for shapes read from a tile set
    std::string name;
    // The "class" attribute (written as "type" before Tiled 1.9).
    std::string type;
    TiledObjectShape shape = TiledObjectShape::Rectangle;
    // The origin: top-left of a rectangle or ellipse, the first point's reference of a
    // polygon, bottom-left of a tile object (by the tile set's alignment).
    Vec2 position;
    float width = 0.0f;
    float height = 0.0f;
    // Degrees clockwise on screen, about the origin.
    float rotation = 0.0f;
    bool visible = true;
    // Tile objects only, with its flip flags.
    uint32_t gid = 0;
    // Polygon and polyline points, relative to the origin.
    std::vector<Vec2> points;
    std::string text;  // text objects only
    // The object template it came from, relative to the map file; empty if none.
    std::string templateFile;
    TiledPropertyList properties;
};

}  // namespace rv::platform
