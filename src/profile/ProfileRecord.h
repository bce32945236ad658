// A stored profile's text read as the latest record, through the migration of whatever
// version wrote it. Pure: no store, no log beyond the version line, so it can be fuzzed alone.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "profile/PlayerInfo.h"

namespace rv {

class ProfileRecord {
public:
    // A version this build does not know (newer, or below 0).
    struct UnknownVersion : std::runtime_error {
        explicit UnknownVersion(int32_t v)
            : std::runtime_error("has version " + std::to_string(v) + ", which this build cannot read"),
              version(v) {}
        int32_t version;
    };

    // The record; `storedVersion` is the version the text carried. Versions 0 and 1 give the
    // default record (their data cannot be carried over). Throws UnknownVersion, or
    // std::runtime_error when the text is not a readable record.
    static PlayerInfo Decode(std::string_view json, int32_t& storedVersion);
};

}  // namespace rv
