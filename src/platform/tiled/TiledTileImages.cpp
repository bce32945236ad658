/*
 * Loads the textures a map's tile sets name and turns a GID into a texture and a pixel rectangle.
 * The constructor fills one atlas and one column count per tile set, in the map's order, plus
 * single images keyed by global id. Find picks its atlas by the tile set's position in the map, so
 * it must be given the map the object was built from.
 */
#include "platform/tiled/TiledTileImages.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace rv::platform {

namespace {

// "#rrggbb" or "rrggbb", as the editor writes a tile set's transparent colour.
std::optional<uint32_t> ParseTrans(const std::string& text) {
    std::string_view hex = text;
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    // Checked before the conversion because std::stoul throws on text that is not a number.
    // "#ff8000" passes and gives 0xff8000.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;
    return uint32_t(std::stoul(std::string(hex), nullptr, 16));
}

using Cache = std::map<std::pair<std::filesystem::path, std::string>, std::shared_ptr<Texture>>;

std::shared_ptr<Texture> LoadImage(const TiledImage& image, Cache& cache) {
    if (image.Empty())
        return nullptr;
    // The colour is part of the key because clearing it changes the pixels: one file used with two
    // colours needs two textures.
    const auto key = std::make_pair(image.path, image.transparentColor);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    std::shared_ptr<Texture> t = Texture::Load(image.path);
    if (!t) {
        Log::Error("Tiled: tile set image '" + image.path.string() + "' cannot be loaded");
    } else if (!image.transparentColor.empty()) {
        if (auto rgb = ParseTrans(image.transparentColor))
            t->ClearColor(*rgb);
        else
            Log::Warning("Tiled: tile set image '" + image.path.string() + "': transparent colour '" +
                         image.transparentColor + "' is not #rrggbb; ignored");
    }
    // A failed load is stored as null too, so its error is logged once however many tiles name the
    // image.
    cache[key] = t;
    return t;
}

}  // namespace

TiledTileImages::TiledTileImages(const TiledMap& map) {
    Cache cache;
    for (const TiledTileset& ts : map.tilesets) {
        // Pushed even when null, to keep the index equal to the tile set's; the column count below
        // also reads it through back().
        atlases.push_back(LoadImage(ts.image, cache));
        // Without columns in the file or a width on its image, the image itself tells.
        columns.push_back(ts.columns > 0   ? ts.columns
                          : atlases.back() ? ts.ColumnsFor(atlases.back()->Width())
                                           : 0);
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
        if (index >= atlases.size() || !atlases[index] || columns[index] <= 0)
            return s;
        s.texture = atlases[index];
        // With margin 1, spacing 2, 16-pixel tiles and 8 columns, local id 10 is column 2, row 1:
        // x = 1 + 2 * 18 = 37, y = 1 + 1 * 18 = 19.
        s.x = ts->margin + (local % columns[index]) * (ts->tileWidth + ts->spacing);
        s.y = ts->margin + (local / columns[index]) * (ts->tileHeight + ts->spacing);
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
