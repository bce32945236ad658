/*
 * Keeps properties in a plain vector searched by name, lays one list over another and flattens the
 * result to text. Merge passes each override to Set, which calls Merge again for two classes, so
 * overriding reaches nested members.
 */
#include "platform/tiled/TiledPropertyList.h"

namespace rv::platform {

namespace {

// A class "stats" of type "Stats" with member "hp" = "10" gives stats -> Stats and stats.hp -> 10.
void Flatten(const TiledProperty& p, const std::string& prefix, std::map<std::string, std::string>& out) {
    std::string key = prefix + p.name;
    if (p.type != TiledPropertyType::Class) {
        out[key] = p.value;
        return;
    }
    out[key] = p.propertyType;
    for (const TiledProperty& m : p.members)
        Flatten(m, key + ".", out);
}

}  // namespace

const TiledProperty* TiledPropertyList::Find(const std::string& name) const {
    for (const TiledProperty& p : items)
        if (p.name == name)
            return &p;
    return nullptr;
}

void TiledPropertyList::Set(TiledProperty property) {
    for (TiledProperty& p : items) {
        if (p.name != property.name)
            continue;
        // A class member set in both keeps the members the override leaves unset.
        if (p.type == TiledPropertyType::Class && property.type == TiledPropertyType::Class) {
            // Our members are the base, so they keep their order and members new in the override
            // follow them.
            TiledPropertyList merged(std::move(p.members));
            merged.Merge(TiledPropertyList(std::move(property.members)));
            property.members = std::move(merged.items);
        }
        p = std::move(property);
        return;
    }
    items.push_back(std::move(property));
}

void TiledPropertyList::Merge(const TiledPropertyList& overrides) {
    for (const TiledProperty& p : overrides.items)
        Set(p);
}

std::map<std::string, std::string> TiledPropertyList::ToMap() const {
    std::map<std::string, std::string> out;
    for (const TiledProperty& p : items)
        Flatten(p, "", out);
    return out;
}

}  // namespace rv::platform
