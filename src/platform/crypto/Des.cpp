#include "platform/crypto/Des.h"

#include <nettle/des.h>

#include <cstring>

#include "platform/crypto/CryptoError.h"

namespace rv::platform {

// The schedule is copied both ways by the context's size, so a larger context would overrun the
// array.
static_assert(sizeof(des_ctx) == sizeof(std::uint32_t[32]), "nettle's DES context changed size");

namespace {
// The schedule is kept as plain words so the header needs no nettle type.
struct Context {
    explicit Context(const std::uint32_t* schedule) { std::memcpy(&ctx, schedule, sizeof ctx); }
    ~Context() { std::memset(&ctx, 0, sizeof ctx); }
    des_ctx ctx;
};
}  // namespace

Des::Des(std::string_view key) {
    if (key.size() != KEY_SIZE)
        throw CryptoError("DES key must be 8 bytes, not " + std::to_string(key.size()));
    des_ctx ctx;
    // The return value only flags weak keys, which the stored format cannot refuse.
    des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(key.data()));
    std::memcpy(schedule, &ctx, sizeof ctx);
    std::memset(&ctx, 0, sizeof ctx);
}

Des::~Des() {
    // Do not leave the key schedule in freed memory.
    volatile std::uint32_t* p = schedule;
    // Writes through volatile are kept even though the object is about to die.
    for (size_t i = 0; i < 32; ++i)
        p[i] = 0;
}

Bytes Des::Encrypt(std::span<const std::uint8_t> plain) const {
    // Runs from 1 to 8, never 0: 5 bytes gain three 3s, and 8 bytes gain eight 8s, so the last
    // byte always tells the count.
    const size_t pad = BLOCK_SIZE - plain.size() % BLOCK_SIZE;
    Bytes buffer(plain.begin(), plain.end());
    buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));
    Bytes out(buffer.size());
    Context c(schedule);
    des_encrypt(&c.ctx, buffer.size(), out.data(), buffer.data());
    return out;
}

Bytes Des::Decrypt(std::span<const std::uint8_t> cipher) const {
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0)
        throw CryptoError("DES cipher text of " + std::to_string(cipher.size()) +
                          " bytes is not a whole number of blocks");
    Bytes out(cipher.size());
    Context c(schedule);
    des_decrypt(&c.ctx, cipher.size(), out.data(), cipher.data());
    const size_t pad = out.back();
    bool valid = pad >= 1 && pad <= BLOCK_SIZE;
    for (size_t i = 0; valid && i < pad; ++i)
        valid = out[out.size() - 1 - i] == pad;
    if (!valid)
        throw CryptoError("DES cipher text has no valid PKCS7 padding (wrong key?)");
    // erase, not resize: it never grows, and GCC's -O1 overflow check then stays quiet.
    out.erase(out.end() - static_cast<std::ptrdiff_t>(pad), out.end());
    return out;
}

}  // namespace rv::platform
