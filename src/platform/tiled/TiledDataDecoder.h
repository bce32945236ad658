// Decodes a tile layer's <data> text into raw GIDs. Throws TiledError saying what is wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rv::platform {

class TiledDataDecoder {
public:
    // encoding: "csv" or "base64"; compression (base64 only): "", "zlib" or "gzip".
    // The result has exactly `count` GIDs.
    static std::vector<uint32_t> Decode(std::string_view encoding, std::string_view compression,
                                        std::string_view text, size_t count);
    static std::vector<uint32_t> DecodeCsv(std::string_view text, size_t count);
    static std::string DecodeBase64(std::string_view text);
    // Inflates zlib or gzip data that must come to exactly `size` bytes.
    static std::string Inflate(std::string_view data, bool gzip, size_t size);
};

}  // namespace rv::platform
