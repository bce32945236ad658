/*
 * Draws a tile layer by one of three paths, chosen in Draw after the visible cell range is worked
 * out from the camera. A surround layer repeats its painted area outside the map, a layer of plain
 * cell-filling tiles goes out as cached chunk pictures, and the rest is drawn cell by cell through
 * DrawCell. MakeSurround has to succeed before Draw takes the first path. Cell rows count
 * downwards while world y points up, so y is negated wherever the two meet.
 */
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
    // All four corners are transformed because the owner may be rotated, which can make any of
    // them the extreme one.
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
    // Half the longer side times 1.5 is more than the distance to a view corner (at most 1.42
    // times), so a turned camera is covered too. A 20 x 10 view gives reach 15, its corners being
    // about 11.2 away.
    float reach = std::max(half.x, half.y) * 1.5f;
    Vec2 local = o.InverseTransformPoint(context.view.center);
    Vec2 scale = o.LossyScale().XY();
    // The smaller scale gives the larger radius in cells, and the floor prevents a division by
    // zero. Reach 15 at scale 0.5 becomes 30 + 4 = 34 cells.
    float s = std::max(std::min(std::fabs(scale.x), std::fabs(scale.y)), 1e-3f);
    float r = reach / s + 4.0f;
    // Clamped to the layer so that RawGid is asked only for cells it has. With the view wholly
    // beside the layer the range is empty and the cell loops draw nothing.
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
        // The % operator keeps the sign of v, so n is added before the second one: wrap(-1, 5) is
        // 4, not -1.
        auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
        for (int row = mr0; row <= mr1; ++row)
            for (int col = mc0; col <= mc1; ++col) {
                if (col >= 0 && col < map->width && row >= 0 && row < map->height)
                    continue;
                // The pattern stays aligned with its painted place. With patternX 2 and patternW
                // 3, column 5 wraps to 0 and shows column 2 again, as does column -1.
                const uint32_t raw = layer->RawGid(patternX + wrap(col - patternX, patternW),
                                                   patternY + wrap(row - patternY, patternH));
                DrawCell(context, clips, c, col, row, raw, nowMs);
            }
        return;
    }
    // A false result means nothing was drawn yet, so the loops below can draw the whole range
    // without doubling tiles.
    if (DrawChunks(context, c, clips, c0, c1, r0, r1))
        return;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            DrawCell(context, clips, c, col, row, layer->RawGid(col, row), nowMs);
}

bool TiledTileLayerRenderer::MakeSurround() {
    if (!layer || layer->width <= 0 || layer->height <= 0 || !map)
        return false;
    // Starts as an inside-out box that the first painted cell turns into a real one; x1 still at
    // -1 afterwards means no cell was painted.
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
    // Both ends are inclusive, hence the + 1: painted columns 2 to 4 give patternW 3. The sizes
    // are at least 1, which the modulo in Draw depends on.
    patternX = x0, patternY = y0, patternW = x1 - x0 + 1, patternH = y1 - y0 + 1;
    return true;
}

void TiledTileLayerRenderer::DrawCell(DrawContext& context, const ClipList& clips, Color c, int col, int row,
                                      uint32_t raw, int64_t nowMs) const {
    const GameObject& o = Owner();
    // At least 1, since the corners are divided by these sizes below.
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
    // Only the id part is replaced. The flip flags stay in raw, and gid keeps the flips decoded
    // before the swap; the frame id is local to the same tile set, so ts remains right.
    if (const int shown = ts.FrameAt(local, nowMs); shown != local && shown >= 0)
        raw = (raw & TiledGid::FLAG_MASK) | (ts.firstGid + uint32_t(shown));
    TiledTileImages::Source src = images->Find(*map, raw);
    if (!src.texture)
        return;
    // The diagonal flip exchanges the axes, so a 16 x 32 image covers 32 x 16 pixels.
    Vec2 drawn{float(src.w), float(src.h)};
    if (gid.flipDiagonally)
        std::swap(drawn.x, drawn.y);
    // A 32 x 16 tile in a 16 x 16 cell is scaled by min(0.5, 1) to 16 x 8 when the aspect is kept,
    // and stretched to 16 x 16 otherwise. The size check guards the divisions.
    if (ts.tileRenderSize == "grid" && drawn.x > 0 && drawn.y > 0)
        drawn = ts.fillMode == "preserve-aspect-fit" ? drawn * std::min(tw / drawn.x, th / drawn.y)
                                                     : Vec2{tw, th};
    // Pixels: tiles stand on their cell's bottom-left corner.
    float left = float(col) * tw + ts.tileOffset.x;
    // row + 1 is the cell's lower edge, so taller tiles grow upwards: with 16-pixel cells, a
    // 32-pixel tile in row 2 starts at 48 - 32 = 16, covering row 1 as well.
    float top = float(row + 1) * th - drawn.y + ts.tileOffset.y;
    Vec2 corner[4] = {
        {left, top}, {left + drawn.x, top}, {left + drawn.x, top + drawn.y}, {left, top + drawn.y}};
    // The source point shown at each corner: undo vertical, then horizontal, then diagonal.
    const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    RenderQuad q;
    // The order matters when flips combine. With horizontal and diagonal set, the top-left corner
    // goes (0,0) -> (1,0) -> (0,1) and shows the image's bottom-left: a quarter turn clockwise.
    for (int k = 0; k < 4; ++k) {
        Vec2 p = unit[k];
        if (gid.flipVertically)
            p.y = 1 - p.y;
        if (gid.flipHorizontally)
            p.x = 1 - p.x;
        if (gid.flipDiagonally)
            std::swap(p.x, p.y);
        // Dividing by the cell size turns map pixels into the layer's units of one per tile.
        Vec2 world = o.TransformPoint({corner[k].x / tw, -corner[k].y / th});
        q[k] = {context.view.WorldToScreen(world),
                {(float(src.x) + p.x * float(src.w)) / float(src.texture->Width()),
                 (float(src.y) + p.y * float(src.h)) / float(src.texture->Height())}};
    }
    context.backend.DrawQuad(src.texture, q, c, clips);
}

// Scans the layer on the first call and keeps the answer, so later changes to the tiles, tile sets
// or images would not be noticed. One unsuitable tile rules out the whole layer, and the scan
// stops there.
bool TiledTileLayerRenderer::Cacheable() const {
    if (cacheable)
        return *cacheable;
    cacheable = true;
    const int tw = std::max(map->tileWidth, 1), th = std::max(map->tileHeight, 1);
    for (uint32_t raw : layer->gids) {
        TiledGid gid = TiledGid::Decode(raw);
        if (gid.Empty())
            continue;
        const TiledTileset* ts = map->TilesetFor(raw);
        TiledTileImages::Source src = images->Find(*map, raw);
        // Chunk composition puts each image exactly over its cell, so a tile qualifies only
        // without an offset and either at cell size or stretched to it. A GID with no tile set
        // fails here too.
        const bool fills = ts && ts->tileOffset.x == 0.0f && ts->tileOffset.y == 0.0f &&
                           ((src.w == tw && src.h == th) ||
                            (ts->tileRenderSize == "grid" && ts->fillMode != "preserve-aspect-fit"));
        // An animated tile changes its picture with time: the layer is drawn tile by tile.
        const TiledTile* tile = ts ? ts->Tile(int(gid.id - ts->firstGid)) : nullptr;
        const bool animated = tile && !tile->animation.empty();
        if (gid.flipDiagonally || gid.flipHorizontally || gid.flipVertically || !fills || animated) {
            cacheable = false;
            break;
        }
    }
    return *cacheable;
}

bool TiledTileLayerRenderer::DrawChunks(DrawContext& context, Color c, const ClipList& clips, int c0, int c1,
                                        int r0, int r1) const {
    if (!TileChunkCache::enabled || !Cacheable())
        return false;
    // Screen pixels per tile along x and down the rows; chunks need the layer unrotated.
    const GameObject& o = Owner();
    // The layer's origin and its neighbours one tile right and one tile down, on screen: their
    // differences give the scale and reveal any rotation.
    const Vec2 p0 = context.view.WorldToScreen(o.TransformPoint({0, 0}));
    const Vec2 px = context.view.WorldToScreen(o.TransformPoint({1, 0}));
    const Vec2 py = context.view.WorldToScreen(o.TransformPoint({0, -1}));
    // Rounded to 1/256 pixel: the noise of a moving camera must not compose the chunks again.
    const Vec2 scale{std::round((px.x - p0.x) * 256.0f) / 256.0f,
                     std::round((py.y - p0.y) * 256.0f) / 256.0f};
    // Mirrored or zero scales are refused, and so is NaN, because the comparisons are negated. A
    // sideways drift above a thousandth of a pixel counts as rotation.
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f) || std::fabs(px.y - p0.y) > 1e-3f ||
        std::fabs(py.x - p0.x) > 1e-3f)
        return false;
    constexpr int N = TileChunkCache::CHUNK_TILES;
    // Integer division maps the tile range to chunks. Chunks are drawn whole, even when only some
    // of their tiles are in view.
    for (int cy = r0 / N; cy <= r1 / N; ++cy) {
        for (int cx = c0 / N; cx <= c1 / N; ++cx) {
            const int col0 = cx * N, row0 = cy * N;
            // The last chunk of a row or column is cut short where the layer ends.
            const int cols = std::min(N, layer->width - col0), rows = std::min(N, layer->height - row0);
            // Corners on whole pixels, as the backend puts tile corners.
            const float left = std::round(p0.x + scale.x * float(col0));
            const float top = std::round(p0.y + scale.y * float(row0));
            const Int2 size{int(std::lround(scale.x * float(cols))), int(std::lround(scale.y * float(rows)))};
            // Folds in the raw GIDs of the chunk in row order, so replacing a tile gives a
            // different digest for the same chunk position.
            uint64_t digest = 1469598103934665603ull;
            for (int row = row0; row < row0 + rows; ++row)
                for (int col = col0; col < col0 + cols; ++col)
                    digest = (digest ^ layer->RawGid(col, row)) * 1099511628211ull;
            auto texture =
                chunks.Get({cx, cy}, scale, digest, size, [&](std::vector<TileChunkCache::Blit>& out) {
                    for (int row = row0; row < row0 + rows; ++row)
                        for (int col = col0; col < col0 + cols; ++col) {
                            const uint32_t raw = layer->RawGid(col, row);
                            if (TiledGid::Decode(raw).Empty())
                                continue;
                            TiledTileImages::Source src = images->Find(*map, raw);
                            if (!src.texture)
                                continue;
                            // Both edges are rounded and the size is their difference, so
                            // neighbours share an edge without gap or overlap. At scale 10.5 the
                            // edges are 0, 11 and 21, giving widths 11 and 10.
                            const int x0 = int(std::lround(scale.x * float(col - col0)));
                            const int x1 = int(std::lround(scale.x * float(col + 1 - col0)));
                            const int y0 = int(std::lround(scale.y * float(row - row0)));
                            const int y1 = int(std::lround(scale.y * float(row + 1 - row0)));
                            out.push_back({src.texture.get(),
                                           {src.x, src.y, src.w, src.h},
                                           {x0, y0, x1 - x0, y1 - y0}});
                        }
                });
            if (!texture)
                continue;
            // Uses the rounded size requested for the picture, so it is drawn at one picture pixel
            // per screen pixel.
            const float right = left + float(size.x), bottom = top + float(size.y);
            const RenderQuad q{RenderVertex{{left, top}, {0, 0}}, RenderVertex{{right, top}, {1, 0}},
                               RenderVertex{{right, bottom}, {1, 1}}, RenderVertex{{left, bottom}, {0, 1}}};
            context.backend.DrawQuad(texture, q, c, clips);
        }
    }
    return true;
}

}  // namespace rv::platform
