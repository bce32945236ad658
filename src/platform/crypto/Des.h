// DES in ECB mode with PKCS7 padding, as the stored profile format needs. DES is weak: it
// keeps casual eyes off stored data and is no protection against a determined reader.
#pragma once

#include <span>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace rv::platform {

class Des {
public:
    static constexpr size_t KEY_SIZE = 8;
    static constexpr size_t BLOCK_SIZE = 8;

    // `key` must be exactly 8 bytes (parity bits are ignored); otherwise CryptoError.
    explicit Des(std::string_view key);
    ~Des();
    Des(const Des&) = delete;
    Des& operator=(const Des&) = delete;

    Bytes Encrypt(std::span<const std::uint8_t> plain) const;
    Bytes Encrypt(std::string_view plain) const { return Encrypt(ToBytes(plain)); }
    // CryptoError when the length is not a whole number of blocks or the padding is wrong.
    Bytes Decrypt(std::span<const std::uint8_t> cipher) const;

private:
    // nettle's key schedule: 32 round keys of 32 bits.
    std::uint32_t schedule[32] = {};
};

}  // namespace rv::platform
