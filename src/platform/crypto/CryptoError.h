// Raised when a cipher text or an encoded text cannot be read back.
#pragma once

#include <stdexcept>
#include <string>

namespace rv::platform {

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace rv::platform
