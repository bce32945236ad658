/*
 * Answers lookups on a loaded map: which tile set and tile a GID means, which object or layer has
 * an id or name, and what a tile object inherits from its tile. The GID lookups strip the flip
 * flags themselves, so raw values can be passed. Searches for objects and layers run through
 * ForEachLayer and reach into groups; the pointers returned point into the map's own vectors.
 */
#include "platform/tiled/TiledMap.h"

namespace rv::platform {

namespace {

void Visit(const std::vector<TiledLayer>& layers, const TiledLayer* parent,
           const std::function<void(const TiledLayer&, const TiledLayer*)>& visit) {
    for (const TiledLayer& l : layers) {
        visit(l, parent);
        if (l.kind == TiledLayerKind::Group)
            Visit(l.layers, &l, visit);
    }
}

}  // namespace

const TiledTileset* TiledMap::TilesetFor(uint32_t gid) const {
    gid = TiledGid::Decode(gid).id;
    if (gid == 0)
        return nullptr;
    const TiledTileset* found = nullptr;
    // Finds the last set starting at or below the GID, which relies on the sort order: with first
    // GIDs 1 and 101, GID 100 belongs to the first and 101 to the second. The last set has no
    // upper bound here.
    for (const TiledTileset& t : tilesets) {
        if (t.firstGid > gid)
            break;
        found = &t;
    }
    return found;
}

const TiledTile* TiledMap::TileFor(uint32_t gid) const {
    const TiledTileset* ts = TilesetFor(gid);
    return ts ? ts->Tile(int(TiledGid::Decode(gid).id - ts->firstGid)) : nullptr;
}

const TiledObject* TiledMap::FindObject(int id) const {
    const TiledObject* found = nullptr;
    // The walk cannot be stopped early, so the test of found keeps the first match from being
    // replaced by a later one.
    ForEachLayer([&](const TiledLayer& l, const TiledLayer*) {
        for (const TiledObject& o : l.objects)
            if (!found && o.id == id)
                found = &o;
    });
    return found;
}

TiledPropertyList TiledMap::ObjectProperties(const TiledObject& object) const {
    const TiledTile* tile = object.shape == TiledObjectShape::Tile ? TileFor(object.gid) : nullptr;
    if (!tile)
        return object.properties;
    // The tile's properties are the base and the object's are merged onto them; the copy leaves
    // the map unchanged.
    TiledPropertyList merged = tile->properties;
    merged.Merge(object.properties);
    return merged;
}

std::string TiledMap::ObjectType(const TiledObject& object) const {
    if (!object.type.empty() || object.shape != TiledObjectShape::Tile)
        return object.type;
    const TiledTile* tile = TileFor(object.gid);
    return tile ? tile->type : std::string();
}

const TiledLayer* TiledMap::FindLayer(const std::string& layerName) const {
    const TiledLayer* found = nullptr;
    ForEachLayer([&](const TiledLayer& l, const TiledLayer*) {
        // With duplicate names the first in drawing order wins, and a group comes before its
        // children.
        if (!found && l.name == layerName)
            found = &l;
    });
    return found;
}

void TiledMap::ForEachLayer(const std::function<void(const TiledLayer&, const TiledLayer*)>& visit) const {
    Visit(layers, nullptr, visit);
}

}  // namespace rv::platform
