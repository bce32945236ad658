// MD5 digests as lower-case hex. Not for security: the login protocol names it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace rv::platform {

class Md5 {
public:
    static std::string Hex(std::span<const std::uint8_t> bytes);
    static std::string Hex(std::string_view text) { return Hex(ToBytes(text)); }
};

}  // namespace rv::platform
