// The text shown for a localisation key in the current language (never the key itself).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/locale/Localization.h"

namespace rv {

inline std::string LocalizedText(std::string_view key) {
    return platform::Localization::Of(platform::Engine::Current()).Get(std::string(key));
}

}  // namespace rv
