// Hashes and random values for signatures and access tokens (OpenSSL underneath).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rv::server {

class Crypto {
public:
    // MD5 of the bytes as 32 lower-case hexadecimal digits, the form the game client sends.
    static std::string Md5Hex(std::string_view text);
    // Raw 32-byte SHA-256 digest; what the store keeps instead of a token.
    static std::string Sha256(std::string_view text);
    // Hex text of `bytes` bytes from the system's secure random source.
    static std::string RandomHex(std::size_t bytes);
    // Compares without leaking the position of the first difference through timing.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace rv::server
