// libFuzzer target for the stored profile's decode. The first byte picks the layer: even, the
// rest is the record's JSON text; odd, it is the stored Base64 cipher text, deciphered with a
// fixed key first. Every version's migration runs on what parses, and the result must write
// itself back and read again as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "profile/ProfileRecord.h"

namespace {

constexpr const char* KEY = "Rv7537q2";

void Decode(std::string_view json) {
    rv::PlayerInfo player;
    int32_t version = 0;
    try {
        player = rv::ProfileRecord::Decode(json, version);
    } catch (const std::exception&) {
        return;
    }
    // What a save writes must load back unchanged.
    const std::string written = player.ToJson();
    int32_t again = 0;
    const rv::PlayerInfo reread = rv::ProfileRecord::Decode(written, again);
    if (reread.ToJson() != written)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decode logs its version line; kept quiet and small across millions of runs.
    rv::platform::Log::Instance().SetEcho(false);
    rv::platform::Log::Instance().Clear();
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        Decode(rest);
        return 0;
    }
    try {
        static const rv::platform::Des des(KEY);
        const std::string text =
            rv::platform::ToText(des.Decrypt(rv::platform::Base64::Decode(std::string(rest))));
        Decode(text);
    } catch (const std::exception&) {
    }
    return 0;
}
