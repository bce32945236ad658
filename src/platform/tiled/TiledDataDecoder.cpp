/*
 * Turns the text of a tile layer into a fixed number of 32-bit raw GIDs, from CSV or from Base64
 * that may wrap zlib or gzip data. Decode picks the path: CSV text is parsed straight into
 * numbers, while Base64 text becomes bytes, is inflated if compressed and is then joined four
 * bytes to a GID. The caller's count is checked on each path, so a short or long layer throws
 * instead of being padded or cut. No state is kept between calls, and flip flags stay in the GIDs.
 */
#include "platform/tiled/TiledDataDecoder.h"

#include <zlib.h>

#include <limits>

#include "platform/tiled/TiledError.h"

namespace rv::platform {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Gives -1 for any character outside the alphabet, '=' and white space included, so DecodeBase64
// has to deal with those two before it asks.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Bytes are joined lowest first whatever the host's byte order: 01 00 00 80 gives 0x80000001,
// which is tile 1 with the horizontal flip flag.
std::vector<uint32_t> BytesToGids(const std::string& bytes, size_t count) {
    if (bytes.size() != count * 4)
        throw TiledError("tile data has " + std::to_string(bytes.size()) + " bytes, expected " +
                         std::to_string(count * 4));
    std::vector<uint32_t> gids(count);
    for (size_t i = 0; i < count; ++i) {
        // The step through unsigned char matters where char is signed: byte 0x80 would otherwise
        // widen to 0xFFFFFF80 and spoil the higher bytes.
        auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(bytes[i * 4 + k])); };
        gids[i] = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    }
    return gids;
}

}  // namespace

std::vector<uint32_t> TiledDataDecoder::Decode(std::string_view encoding, std::string_view compression,
                                               std::string_view text, size_t count) {
    if (encoding == "csv") {
        if (!compression.empty())
            throw TiledError("CSV tile data cannot be compressed");
        return DecodeCsv(text, count);
    }
    if (encoding != "base64")
        throw TiledError("unknown tile data encoding '" + std::string(encoding) + "'");
    std::string bytes = DecodeBase64(text);
    if (compression.empty())
        return BytesToGids(bytes, count);
    if (compression == "zlib" || compression == "gzip")
        return BytesToGids(Inflate(bytes, compression == "gzip", count * 4), count);
    throw TiledError("unsupported tile data compression '" + std::string(compression) + "'");
}

std::vector<uint32_t> TiledDataDecoder::DecodeCsv(std::string_view text, size_t count) {
    std::vector<uint32_t> gids;
    gids.reserve(count);
    size_t i = 0;
    const size_t n = text.size();
    while (true) {
        while (i < n && IsSpace(text[i]))
            ++i;
        if (i == n)
            break;
        // A number must start here, so an empty entry as in "1,,2" and a minus sign are both
        // rejected.
        if (text[i] < '0' || text[i] > '9')
            throw TiledError("bad character '" + std::string(1, text[i]) + "' in CSV tile data");
        uint64_t v = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + uint64_t(text[i] - '0');
            // Tested after each digit, so v is below 2^32 before the next multiplication and the
            // 64-bit sum cannot wrap, however long the digit run.
            if (v > std::numeric_limits<uint32_t>::max())
                throw TiledError("tile id out of range in CSV tile data");
            ++i;
        }
        // Checked before the push, so surplus text cannot grow the vector past the expected count.
        if (gids.size() == count)
            throw TiledError("CSV tile data has more than " + std::to_string(count) + " tiles");
        gids.push_back(uint32_t(v));
        while (i < n && IsSpace(text[i]))
            ++i;
        if (i == n)
            break;
        if (text[i] != ',')
            throw TiledError("bad character '" + std::string(1, text[i]) + "' in CSV tile data");
        ++i;  // a trailing comma at the very end is tolerated
    }
    if (gids.size() != count)
        throw TiledError("CSV tile data has " + std::to_string(gids.size()) + " tiles, expected " +
                         std::to_string(count));
    return gids;
}

// Padding is optional and its length is not checked, but no data may follow it. "AQ==" gives the
// values 0 and 16: after 12 bits the top eight form byte 1, and the four left over are dropped.
std::string TiledDataDecoder::DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (IsSpace(c))
            continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = Base64Value(c);
        if (v < 0 || padding)
            throw TiledError("bad Base64 tile data");
        // Old bits simply shift out of the top of acc; just the lowest `bits` bits are still
        // unread, 12 at the most.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((acc >> bits) & 0xFF));
        }
    }
    // Six leftover bits cannot come from whole bytes.
    if (bits >= 6)
        throw TiledError("bad Base64 tile data");
    return out;
}

std::string TiledDataDecoder::Inflate(std::string_view data, bool gzip, size_t size) {
    const char* what = gzip ? "gzip" : "zlib";
    if (data.size() > std::numeric_limits<uInt>::max())
        throw TiledError(std::string(what) + " tile data too large");
    z_stream zs{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer; without it, it
    // expects its own zlib wrapper.
    if (inflateInit2(&zs, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK)
        throw TiledError(std::string("cannot start ") + what + " decompression");
    // One spare byte tells "exactly size" from "longer than size".
    std::string out(size + 1, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    // The whole input and output are present, so one Z_FINISH call either reaches the end of the
    // stream or fails.
    int rc = inflate(&zs, Z_FINISH);
    size_t produced = zs.total_out;
    // Released before the result is judged, so the throws below do not leak the stream's state;
    // total_out is saved first.
    inflateEnd(&zs);
    if (rc == Z_STREAM_END) {
        if (produced != size)
            throw TiledError(std::string(what) + " tile data has " + std::to_string(produced) +
                             " bytes, expected " + std::to_string(size));
        out.resize(size);
        return out;
    }
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT)
        throw TiledError(std::string("corrupt ") + what + " tile data");
    // With size 16 the buffer holds 17 bytes: a 20-byte stream stops at 17 produced and counts as
    // too long, while one that stops at 16 or fewer ran out of input.
    if (produced > size)
        throw TiledError(std::string(what) + " tile data is longer than " + std::to_string(size) + " bytes");
    throw TiledError(std::string("truncated ") + what + " tile data");
}

}  // namespace rv::platform
