// On the scene object of a map object: the map editor's unique object id and its class.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/tiled/TiledObject.h"

namespace rv::platform {

class TiledObjectComponent : public ComponentOf<TiledObjectComponent> {
public:
    TiledObjectComponent() = default;
    TiledObjectComponent(int id_, std::string type_, TiledObjectShape shape_, uint32_t gid_)
        : id(id_), type(std::move(type_)), shape(shape_), gid(gid_) {}

    int Id() const { return id; }
    const std::string& Type() const { return type; }
    TiledObjectShape Shape() const { return shape; }
    uint32_t Gid() const { return gid; }

private:
    int id = 0;
    std::string type;
    TiledObjectShape shape = TiledObjectShape::Rectangle;
    uint32_t gid = 0;
};

}  // namespace rv::platform
