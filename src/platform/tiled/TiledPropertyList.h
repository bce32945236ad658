// The custom properties of a map, layer, object or tile, in file order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/tiled/TiledProperty.h"

namespace rv::platform {

class TiledPropertyList {
public:
    TiledPropertyList() = default;
    explicit TiledPropertyList(std::vector<TiledProperty> items_) : items(std::move(items_)) {}

    const std::vector<TiledProperty>& Items() const { return items; }
    bool Empty() const { return items.empty(); }
    size_t Size() const { return items.size(); }
    const TiledProperty* Find(const std::string& name) const;
    // Replaces a property of the same name (keeping its place) or appends it.
    void Set(TiledProperty property);
    // Every property of `overrides` replaces or joins ours (template and tile inheritance).
    void Merge(const TiledPropertyList& overrides);

    // Flat key -> text pairs for the engine's Properties component. A class gives its own
    // name -> its type name, and each member "name.member" -> text, recursively.
    std::map<std::string, std::string> ToMap() const;

private:
    std::vector<TiledProperty> items;
};

}  // namespace rv::platform
