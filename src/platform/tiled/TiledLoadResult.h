// A loaded map, or the reason it could not be loaded ("file: what is wrong").
#pragma once

#include <optional>
#include <string>

#include "platform/tiled/TiledMap.h"

namespace rv::platform {

struct TiledLoadResult {
    std::optional<TiledMap> map;
    std::string error;

    explicit operator bool() const { return map.has_value(); }
};

}  // namespace rv::platform
