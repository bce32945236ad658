// The text shown for a localisation key. There are no string tables yet, so the key itself
// is the text; every HUD text goes through here so the tables can be put in one place.
#pragma once

#include <string>
#include <string_view>

namespace rv {

inline std::string LocalizedText(std::string_view key) {
    return std::string(key);
}

}  // namespace rv
