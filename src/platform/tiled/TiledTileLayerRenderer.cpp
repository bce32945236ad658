#include "platform/tiled/TiledTileLayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace rv::platform {

TiledTileLayerRenderer::TiledTileLayerRenderer(std::shared_ptr<const TiledMap> map_, const TiledLayer& layer_,
                                               std::shared_ptr<const TiledTileImages> images_)
    : map(std::move(map_)), layer(&layer_), images(std::move(images_)) {}

bool TiledTileLayerRenderer::Bounds(Vec2& min, Vec2& max) const {
    if (!layer || !HasOwner())
        return false;
    const GameObject& o = Owner();
    Vec2 c[4] = {o.TransformPoint({0, 0}), o.TransformPoint({float(layer->width), 0}),
                 o.TransformPoint({float(layer->width), -float(layer->height)}),
                 o.TransformPoint({0, -float(layer->height)})};
    min = max = c[0];
    for (Vec2 v : c) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    return true;
}

void TiledTileLayerRenderer::Draw(DrawContext& context) const {
    if (!layer || !map || !images || layer->gids.empty())
        return;
    Color c = FinalColor(color, context.now);
    if (c.a <= 0.0f)
        return;
    const GameObject& o = Owner();

    // Only the cells the camera sees, with a margin for tiles larger than a cell.
    Vec2 half = context.view.WorldSize() * 0.5f;
    float reach = std::max(half.x, half.y) * 1.5f;
    Vec2 local = o.InverseTransformPoint(context.view.center);
    Vec2 scale = o.LossyScale().XY();
    float s = std::max(std::min(std::fabs(scale.x), std::fabs(scale.y)), 1e-3f);
    float r = reach / s + 4.0f;
    int c0 = std::max(0, int(std::floor(local.x - r))),
        c1 = std::min(layer->width - 1, int(std::ceil(local.x + r)));
    int r0 = std::max(0, int(std::floor(-local.y - r))),
        r1 = std::min(layer->height - 1, int(std::ceil(-local.y + r)));

    const ClipList& clips = *ClipsFor(context);
    const auto nowMs = int64_t(context.now * 1000.0);
    if (surround) {
        // Every cell in view that is outside the map; the reach is not held to the layer.
        const int mc0 = int(std::floor(local.x - r)), mc1 = int(std::ceil(local.x + r));
        const int mr0 = int(std::floor(-local.y - r)), mr1 = int(std::ceil(-local.y + r));
        auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
        for (int row = mr0; row <= mr1; ++row)
            for (int col = mc0; col <= mc1; ++col) {
                if (col >= 0 && col < map->width && row >= 0 && row < map->height)
                    continue;
                const uint32_t raw = layer->RawGid(patternX + wrap(col - patternX, patternW),
                                                   patternY + wrap(row - patternY, patternH));
                DrawCell(context, clips, c, col, row, raw, nowMs);
            }
        return;
    }
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            DrawCell(context, clips, c, col, row, layer->RawGid(col, row), nowMs);
}

bool TiledTileLayerRenderer::MakeSurround() {
    if (!layer || layer->width <= 0 || layer->height <= 0 || !map)
        return false;
    int x0 = layer->width, y0 = layer->height, x1 = -1, y1 = -1;
    for (int row = 0; row < layer->height; ++row)
        for (int col = 0; col < layer->width; ++col)
            if (!TiledGid::Decode(layer->RawGid(col, row)).Empty()) {
                x0 = std::min(x0, col), y0 = std::min(y0, row);
                x1 = std::max(x1, col), y1 = std::max(y1, row);
            }
    if (x1 < 0)
        return false;
    surround = true;
    patternX = x0, patternY = y0, patternW = x1 - x0 + 1, patternH = y1 - y0 + 1;
    return true;
}

void TiledTileLayerRenderer::DrawCell(DrawContext& context, const ClipList& clips, Color c, int col, int row,
                                      uint32_t raw, int64_t nowMs) const {
    const GameObject& o = Owner();
    const float tw = float(std::max(map->tileWidth, 1)), th = float(std::max(map->tileHeight, 1));
    TiledGid gid = TiledGid::Decode(raw);
    if (gid.Empty())
        return;
    const TiledTileset* tileset = map->TilesetFor(raw);
    if (!tileset)
        return;
    const TiledTileset& ts = *tileset;
    // An animated tile shows the frame due at this moment of game time.
    const int local = int(gid.id - ts.firstGid);
    if (const int shown = ts.FrameAt(local, nowMs); shown != local && shown >= 0)
        raw = (raw & TiledGid::FLAG_MASK) | (ts.firstGid + uint32_t(shown));
    TiledTileImages::Source src = images->Find(*map, raw);
    if (!src.texture)
        return;
    Vec2 drawn{float(src.w), float(src.h)};
    if (gid.flipDiagonally)
        std::swap(drawn.x, drawn.y);
    if (ts.tileRenderSize == "grid" && drawn.x > 0 && drawn.y > 0)
        drawn = ts.fillMode == "preserve-aspect-fit" ? drawn * std::min(tw / drawn.x, th / drawn.y)
                                                     : Vec2{tw, th};
    // Pixels: tiles stand on their cell's bottom-left corner.
    float left = float(col) * tw + ts.tileOffset.x;
    float top = float(row + 1) * th - drawn.y + ts.tileOffset.y;
    Vec2 corner[4] = {
        {left, top}, {left + drawn.x, top}, {left + drawn.x, top + drawn.y}, {left, top + drawn.y}};
    // The source point shown at each corner: undo vertical, then horizontal, then diagonal.
    const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    RenderQuad q;
    for (int k = 0; k < 4; ++k) {
        Vec2 p = unit[k];
        if (gid.flipVertically)
            p.y = 1 - p.y;
        if (gid.flipHorizontally)
            p.x = 1 - p.x;
        if (gid.flipDiagonally)
            std::swap(p.x, p.y);
        Vec2 world = o.TransformPoint({corner[k].x / tw, -corner[k].y / th});
        q[k] = {context.view.WorldToScreen(world),
                {(float(src.x) + p.x * float(src.w)) / float(src.texture->Width()),
                 (float(src.y) + p.y * float(src.h)) / float(src.texture->Height())}};
    }
    context.backend.DrawQuad(src.texture, q, c, clips);
}

}  // namespace rv::platform
