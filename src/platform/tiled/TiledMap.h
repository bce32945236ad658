// An orthogonal, finite Tiled map as a plain data model, in Tiled pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/tiled/TiledGid.h"
#include "platform/tiled/TiledLayer.h"
#include "platform/tiled/TiledPropertyList.h"
#include "platform/tiled/TiledTileset.h"

namespace rv::platform {

struct TiledMap {
    std::filesystem::path file;
    std::string version;
    std::string tiledVersion;
    std::string type;  // "class"
    std::string renderOrder = "right-down";
    int width = 0;  // in tiles
    int height = 0;
    int tileWidth = 0;  // in pixels
    int tileHeight = 0;
    int nextObjectId = 0;
    std::string backgroundColor;
    TiledPropertyList properties;
    // Sorted by first GID.
    std::vector<TiledTileset> tilesets;
    // Top-level layers, in drawing order (bottom first).
    std::vector<TiledLayer> layers;
    // Oddities that do not stop the load (a GID no tile set covers, ...).
    std::vector<std::string> warnings;

    // The tile set holding a GID (flags ignored), or null.
    const TiledTileset* TilesetFor(uint32_t gid) const;
    // The tile set entry of a GID, or null when its tile set says nothing about it.
    const TiledTile* TileFor(uint32_t gid) const;
    const TiledObject* FindObject(int id) const;
    // A tile object takes its tile's properties and class unless it sets its own.
    TiledPropertyList ObjectProperties(const TiledObject& object) const;
    std::string ObjectType(const TiledObject& object) const;
    const TiledLayer* FindLayer(const std::string& name) const;
    // Every layer depth first in drawing order, with its parent group (null at the top).
    void ForEachLayer(const std::function<void(const TiledLayer&, const TiledLayer* parent)>& visit) const;
};

}  // namespace rv::platform
