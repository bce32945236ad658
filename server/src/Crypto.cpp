/*
 * Wraps OpenSSL's digest, random and comparison calls and turns raw bytes into hex where text is
 * wanted. A digest or random call that fails becomes a std::runtime_error, so no caller goes on
 * with an unfilled buffer.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace rv::server {
namespace {

std::string Digest(const EVP_MD* md, std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), out, &length, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    // Digest bytes may be zero, so the length is passed along: 16 for MD5, 32 for SHA-256.
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string ToHex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Read as unsigned, or bytes from 0x80 up could give a negative index. 0xAF becomes "af".
    for (unsigned char b : bytes) {
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 15]);
    }
    return hex;
}

}  // namespace

std::string Crypto::Md5Hex(std::string_view text) {
    return ToHex(Digest(EVP_md5(), text));
}

std::string Crypto::Sha256(std::string_view text) {
    return Digest(EVP_sha256(), text);
}

std::string Crypto::RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("no secure random bytes available");
    }
    return ToHex(std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp needs equal lengths; unequal ones return early.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace rv::server
