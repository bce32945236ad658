// The application's persistent data folder, per user. `--data-dir` overrides it so tests and
// several players never share one.
#pragma once

#include <filesystem>
#include <optional>

namespace rv::platform {

class DataFolder {
public:
    // The override when given, else $XDG_DATA_HOME/ravenous, else ~/.local/share/ravenous.
    // The folder is created (mode 0700) if missing.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overridePath);
};

}  // namespace rv::platform
