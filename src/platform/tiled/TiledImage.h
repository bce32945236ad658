// An image referenced by a tile set or image layer.
#pragma once

#include <filesystem>
#include <string>

namespace rv::platform {

struct TiledImage {
    // As written, relative to the file that references it.
    std::string source;
    // Joined with that file's folder.
    std::filesystem::path path;
    int width = 0;  // 0 when the file does not say
    int height = 0;
    std::string transparentColor;

    bool Empty() const { return source.empty(); }
};

}  // namespace rv::platform
