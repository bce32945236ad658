/*
 * Hashes the whole input in one pass and spells the digest as text.
 */
#include "platform/crypto/Md5.h"

#include <nettle/md5.h>

namespace rv::platform {

std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), bytes.data());
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * MD5_DIGEST_SIZE);
    for (std::uint8_t b : digest) {
        // High half first, with leading zeros kept: 0x0a gives "0a", so 16 bytes always make 32
        // characters.
        out.push_back(DIGITS[b >> 4]);
        out.push_back(DIGITS[b & 0xf]);
    }
    return out;
}

}  // namespace rv::platform
