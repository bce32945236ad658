// Reads a TMX map (with its external .tsx tile sets and .tx object templates) as the Tiled
// editor 1.8 and later writes it. Only orthogonal, finite maps. Never throws: a broken or
// unsupported file gives an error naming the file and what is wrong.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tiled/TiledLoadResult.h"

namespace rv::platform {

class TiledMapLoader {
public:
    // Gives a file's bytes, or nothing when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    static TiledLoadResult Load(const std::filesystem::path& file);
    static TiledLoadResult Load(const std::filesystem::path& file, const FileReader& reader);
    // `file` names the map in errors and is the base for the paths it references.
    static TiledLoadResult LoadFromText(std::string_view tmx, const std::filesystem::path& file,
                                        const FileReader& reader);
    // Reads a regular file of at most MAX_FILE_BYTES.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    static constexpr size_t MAX_FILE_BYTES = 64u << 20;
    // Per tile layer and over the whole map, so a small file cannot claim gigabytes.
    static constexpr size_t MAX_LAYER_TILES = 1u << 24;
    static constexpr size_t MAX_MAP_TILES = 1u << 25;
    // Group layers and class properties nest at most this deep.
    static constexpr int MAX_DEPTH = 64;
};

}  // namespace rv::platform
