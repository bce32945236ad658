// Standard Base64 (RFC 4648 alphabet, with '=' padding).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace rv::platform {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view text) { return Encode(ToBytes(text)); }
    // Strict: only the alphabet, whole groups of four, padding only at the end; otherwise
    // CryptoError.
    static Bytes Decode(std::string_view text);
};

}  // namespace rv::platform
