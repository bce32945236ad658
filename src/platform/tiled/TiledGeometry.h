// Tiled pixels to world units: one map tile is one world unit, the map's top-left corner is
// the world origin and y grows upward. Turns objects and tile collision into TiledShapes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/tiled/TiledMap.h"
#include "platform/tiled/TiledShape.h"

namespace rv::platform {

class TiledGeometry {
public:
    // Ellipses that are not circles become polygons of this many points.
    static constexpr int ELLIPSE_POINTS = 8;

    // Keeps a reference to the map.
    explicit TiledGeometry(const TiledMap& map);

    Vec2 PixelToWorld(Vec2 pixel) const { return {pixel.x / tileWidth, -pixel.y / tileHeight}; }
    // A layer's place relative to its parent group.
    Vec2 LayerOffset(const TiledLayer& layer) const { return PixelToWorld(layer.offset); }
    // An object's origin relative to its layer.
    Vec2 ObjectPosition(const TiledObject& object) const { return PixelToWorld(object.position); }
    // Counter-clockwise degrees, as the engine turns objects; Tiled turns clockwise on screen.
    static float ObjectRotation(const TiledObject& object) { return -object.rotation; }
    // The top-left corner of a tile layer's cell relative to its layer.
    static Vec2 CellPosition(int column, int row) { return {float(column), -float(row)}; }

    // The object's collider shapes in its own frame (origin at its origin, not rotated), to be
    // placed with ObjectPosition and ObjectRotation. One shape for a rectangle, ellipse,
    // point, polygon or polyline; a tile object's tile collision shapes (flipped and scaled
    // as the tile is drawn); none for text and for rectangles or ellipses without area.
    // Exact for square tiles; with non-square tiles only ObjectShapesInLayer keeps Tiled's
    // rotation exactly.
    std::vector<TiledShape> ObjectShapes(const TiledObject& object) const;
    // The same with the object's rotation and position applied: in its layer's frame.
    std::vector<TiledShape> ObjectShapesInLayer(const TiledObject& object) const;
    // The collision shapes of a tile placed in a tile layer (raw GID, flip flags honoured),
    // relative to its cell's top-left corner. None for an empty cell or a tile without any.
    std::vector<TiledShape> TileShapes(uint32_t rawGid) const;

private:
    const TiledMap& map;
    float tileWidth;
    float tileHeight;
};

}  // namespace rv::platform
