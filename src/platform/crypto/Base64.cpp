/*
 * Turns bytes into padded Base64 text and back with nettle's codec. Decode tests the length and
 * the characters itself before nettle sees the text, because nettle's decoder skips white space
 * that strict text may not hold.
 */
#include "platform/crypto/Base64.h"

#include <nettle/base64.h>

#include "platform/crypto/CryptoError.h"

namespace rv::platform {

namespace {
bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

Bytes Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw CryptoError("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
    // Counts two signs at most, so a third falls to the alphabet test: "A===" is refused at
    // position 1.
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (size_t i = 0; i + padding < text.size(); ++i)
        if (!InAlphabet(text[i]))
            throw CryptoError("Base64 text has an invalid character at position " + std::to_string(i));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    Bytes out(BASE64_DECODE_LENGTH(text.size()));
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) ||
        !base64_decode_final(&ctx))
        throw CryptoError("Base64 text is malformed");
    // The buffer was sized for unpadded text: "TQ==" gets 3 bytes of room and keeps 1.
    out.resize(length);
    return out;
}

}  // namespace rv::platform
