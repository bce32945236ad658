#include "platform/tiled/TiledTileImages.h"

#include "platform/core/Log.h"

namespace rv::platform {

namespace {

std::shared_ptr<Texture> LoadImage(const TiledImage& image,
                                   std::map<std::filesystem::path, std::shared_ptr<Texture>>& cache) {
    if (image.Empty())
        return nullptr;
    auto it = cache.find(image.path);
    if (it != cache.end())
        return it->second;
    std::shared_ptr<Texture> t = Texture::Load(image.path);
    if (!t)
        Log::Error("Tiled: tile set image '" + image.path.string() + "' cannot be loaded");
    cache[image.path] = t;
    return t;
}

}  // namespace

TiledTileImages::TiledTileImages(const TiledMap& map) {
    std::map<std::filesystem::path, std::shared_ptr<Texture>> cache;
    for (const TiledTileset& ts : map.tilesets) {
        atlases.push_back(LoadImage(ts.image, cache));
        for (const TiledTile& tile : ts.tiles)
            if (!tile.image.Empty())
                singles[ts.firstGid + uint32_t(tile.id)] = LoadImage(tile.image, cache);
    }
}

TiledTileImages::Source TiledTileImages::Find(const TiledMap& map, uint32_t gid) const {
    Source s;
    const TiledTileset* ts = map.TilesetFor(gid);
    if (!ts)
        return s;
    uint32_t id = TiledGid::Decode(gid).id;
    int local = int(id - ts->firstGid);
    const TiledTile* tile = ts->Tile(local);
    if (auto it = singles.find(id); it != singles.end()) {
        s.texture = it->second;
        if (s.texture)
            s.w = s.texture->Width(), s.h = s.texture->Height();
    } else {
        size_t index = size_t(ts - map.tilesets.data());
        if (index >= atlases.size() || !atlases[index] || ts->columns <= 0)
            return s;
        s.texture = atlases[index];
        s.x = ts->margin + (local % ts->columns) * (ts->tileWidth + ts->spacing);
        s.y = ts->margin + (local / ts->columns) * (ts->tileHeight + ts->spacing);
        s.w = ts->tileWidth;
        s.h = ts->tileHeight;
    }
    // A sub-rectangle (Tiled 1.9+) overrides the grid cell.
    if (tile && tile->width > 0 && tile->height > 0)
        s.x = tile->x, s.y = tile->y, s.w = tile->width, s.h = tile->height;
    if (s.texture &&
        (s.x < 0 || s.y < 0 || s.x + s.w > s.texture->Width() || s.y + s.h > s.texture->Height()))
        s.texture = nullptr;  // outside the image: draw nothing rather than garbage
    return s;
}

}  // namespace rv::platform
