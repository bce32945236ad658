/*
 * Picks the data folder from the first source that is set and makes sure it exists. An empty
 * override or environment variable counts as unset, and the working directory is the last resort.
 */
#include "platform/storage/DataFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace rv::platform {

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& overridePath) {
    std::filesystem::path dir;
    if (overridePath && !overridePath->empty()) {
        dir = *overridePath;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = std::filesystem::path(xdg) / "ravenous";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "ravenous";
    } else {
        dir = std::filesystem::current_path() / "ravenous-data";
    }
    // With an error code these calls report failure instead of throwing; the path is returned even
    // if creation failed. Only a folder created here gets its mode changed.
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec)
            Log::Error("Data folder " + dir.string() + " cannot be created: " + ec.message());
        else
            ::chmod(dir.c_str(), 0700);
    }
    return dir;
}

}  // namespace rv::platform
