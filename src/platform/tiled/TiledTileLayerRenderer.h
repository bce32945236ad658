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

private:
    // Draws the visible chunks [c0, c1] x [r0, r1] (tiles) from cached pictures; false, drawing
    // nothing, for a layer that must be drawn tile by tile.
    bool DrawChunks(DrawContext& context, Color c, const ClipList& clips, int c0, int c1, int r0,
                    int r1) const;
    // Every tile fills its cell unflipped, and the layer is drawn without rotation.
    bool Cacheable() const;

    std::shared_ptr<const TiledMap> map;
    const TiledLayer* layer = nullptr;
    std::shared_ptr<const TiledTileImages> images;
    mutable TileChunkCache chunks;
    mutable std::optional<bool> cacheable;
};

}  // namespace rv::platform
