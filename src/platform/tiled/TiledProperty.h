// One custom property as the Tiled editor writes it.
#pragma once

#include <string>
#include <vector>

namespace rv::platform {

enum class TiledPropertyType { String, Int, Float, Bool, Color, File, Object, Class };

struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    // The text as written: "12", "1.5", "true", "#ff00ff00", a file path relative to the
    // file that holds it, an object id ("0" = none). Empty for a class.
    std::string value;
    // The custom type's name, for classes and enums.
    std::string propertyType;
    // The members of a class that the file sets (unset members keep the project's defaults,
    // which a map file does not carry).
    std::vector<TiledProperty> members;
};

}  // namespace rv::platform
