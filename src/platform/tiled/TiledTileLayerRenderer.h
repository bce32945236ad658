// Draws one tile layer of a map: every tile in its cell (one world unit per tile, the layer's
// top-left at its object's origin), flipped as its GID says, tinted by `color`.
#pragma once

#include <memory>
#include <optional>

#include "platform/render/Renderer.h"
#include "platform/render/TileChunkCache.h"
#include "platform/tiled/TiledMap.h"
#include "platform/tiled/TiledTileImages.h"

namespace rv::platform {

class TiledTileLayerRenderer final : public ComponentOf<TiledTileLayerRenderer, Renderer> {
public:
    TiledTileLayerRenderer() = default;
    // `layer` belongs to `map`, which the renderer keeps alive.
    TiledTileLayerRenderer(std::shared_ptr<const TiledMap> map, const TiledLayer& layer,
                           std::shared_ptr<const TiledTileImages> images);

    void Draw(DrawContext& context) const override;
    bool Bounds(Vec2& min, Vec2& max) const override;

    const TiledLayer* Layer() const { return layer; }
    Color color = Color::White();

    // Draws the layer's painted area as a pattern repeated over everything outside the map
    // instead of the layer itself, so the world goes on past the map's edge. False when the
    // layer has no painted tile.
    bool MakeSurround();
    bool IsSurround() const { return surround; }

private:
    void DrawCell(DrawContext& context, const ClipList& clips, Color c, int col, int row, uint32_t raw,
                  int64_t nowMs) const;
    // Draws the visible chunks [c0, c1] x [r0, r1] (tiles) from cached pictures; false, drawing
    // nothing, for a layer that must be drawn tile by tile.
    bool DrawChunks(DrawContext& context, Color c, const ClipList& clips, int c0, int c1, int r0,
                    int r1) const;
    // Every tile fills its cell unflipped, and the layer is drawn without rotation.
    bool Cacheable() const;

    std::shared_ptr<const TiledMap> map;
    const TiledLayer* layer = nullptr;
    std::shared_ptr<const TiledTileImages> images;
    bool surround = false;
    // The pattern: the painted cells' bounding box.
    int patternX = 0, patternY = 0, patternW = 0, patternH = 0;
    mutable TileChunkCache chunks;
    mutable std::optional<bool> cacheable;
};

}  // namespace rv::platform
