// Draws one tile layer of a map: every tile in its cell (one world unit per tile, the layer's
// top-left at its object's origin), flipped as its GID says, tinted by `color`.
#pragma once

#include <memory>

#include "platform/render/Renderer.h"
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

    std::shared_ptr<const TiledMap> map;
    const TiledLayer* layer = nullptr;
    std::shared_ptr<const TiledTileImages> images;
    bool surround = false;
    // The pattern: the painted cells' bounding box.
    int patternX = 0, patternY = 0, patternW = 0, patternH = 0;
};

}  // namespace rv::platform
