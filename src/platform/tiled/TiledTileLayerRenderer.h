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

private:
    std::shared_ptr<const TiledMap> map;
    const TiledLayer* layer = nullptr;
    std::shared_ptr<const TiledTileImages> images;
};

}  // namespace rv::platform
