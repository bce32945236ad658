// The root of the versioned profile records: only the version, which a reader looks at
// first to pick the record type to read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rv {

class CompactJsonWriter;

class PlayerInfoBase {
public:
    PlayerInfoBase() = default;
    PlayerInfoBase(const PlayerInfoBase&) = default;
    PlayerInfoBase& operator=(const PlayerInfoBase&) = default;
    virtual ~PlayerInfoBase() = default;

    // Compact JSON; keys in field order, base fields first.
    std::string ToJson() const;
    // Overwrites the fields the JSON holds and keeps the others. std::runtime_error when the
    // text is not a JSON object, a field has the wrong type, or `levels` does not pair up.
    void FromJson(std::string_view json);

    int32_t version = 0;

protected:
    virtual void WriteFields(CompactJsonWriter& writer) const;
    virtual void ReadFields(const nlohmann::json& object);
};

}  // namespace rv
