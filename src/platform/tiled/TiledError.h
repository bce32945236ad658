// Thrown inside the loader for a broken or unsupported file; never leaves TiledMapLoader.
#pragma once

#include <stdexcept>
#include <string>

namespace rv::platform {

class TiledError : public std::runtime_error {
public:
    explicit TiledError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace rv::platform
