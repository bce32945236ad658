/*
 * Reads optional JSON fields strictly into typed targets. Each Read overload looks its field up
 * with Find, which tells an absent field (null, target kept) from one of the wrong type
 * (exception), and integers and enums then pass through ToInt32 for their range. A target is
 * assigned only after its value has passed the checks, so a failed read leaves that target as it
 * was.
 */
#include "profile/JsonFields.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace rv {

using nlohmann::json;

namespace {
[[noreturn]] void Fail(const char* what, const char* expected) {
    throw std::runtime_error(std::string("field '") + what + "' is not " + expected);
}
}  // namespace

const json* JsonFields::Find(const json& object, const char* key, json::value_t type) {
    auto it = object.find(key);
    if (it == object.end())
        return nullptr;
    // The library stores a parsed 5 as unsigned and -5 as signed, and is_number_integer takes both
    // but not 5.0. A float field takes any number, so a time written as 3 still reads as 3.0.
    const bool matches = type == json::value_t::number_integer ? it->is_number_integer()
                         : type == json::value_t::number_float ? it->is_number()
                                                               : it->type() == type;
    if (!matches) {
        // Fail does not return, so the cases need no break.
        switch (type) {
            case json::value_t::object:
                Fail(key, "an object");
            case json::value_t::array:
                Fail(key, "an array");
            case json::value_t::boolean:
                Fail(key, "a boolean");
            case json::value_t::number_integer:
                Fail(key, "an integer");
            case json::value_t::number_float:
                Fail(key, "a number");
            default:
                Fail(key, "of the expected type");
        }
    }
    // Points into `object`, so it is valid only while that object lives and stays unchanged.
    return &*it;
}

int32_t JsonFields::ToInt32(const json& value, const char* what) {
    if (!value.is_number_integer())
        Fail(what, "an integer");
    constexpr int64_t MIN = std::numeric_limits<int32_t>::min();
    constexpr int64_t MAX = std::numeric_limits<int32_t>::max();
    // Unsigned values are compared as unsigned first: read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(MAX))
            Fail(what, "a 32-bit integer");
        return static_cast<int32_t>(value.get<uint64_t>());
    }
    const int64_t v = value.get<int64_t>();
    if (v < MIN || v > MAX)
        Fail(what, "a 32-bit integer");
    return static_cast<int32_t>(v);
}

void JsonFields::Read(const json& object, const char* key, int32_t& out) {
    if (const json* v = Find(object, key, json::value_t::number_integer))
        out = ToInt32(*v, key);
}

void JsonFields::Read(const json& object, const char* key, bool& out) {
    if (const json* v = Find(object, key, json::value_t::boolean))
        out = v->get<bool>();
}

void JsonFields::Read(const json& object, const char* key, float& out) {
    if (const json* v = Find(object, key, json::value_t::number_float)) {
        const float f = static_cast<float>(v->get<double>());
        // 1e39 is finite as a double but becomes infinite in single precision.
        if (!std::isfinite(f))
            Fail(key, "a finite single-precision number");
        out = f;
    }
}

void JsonFields::Read(const json& object, const char* key, CharacterID& out) {
    if (const json* v = Find(object, key, json::value_t::number_integer))
        out = static_cast<CharacterID>(ToInt32(*v, key));
}

// Any 32-bit number is accepted, even one without an enumerator such as 7;
// LevelStats::ToLatestVersion later turns it into noMedal.
void JsonFields::Read(const json& object, const char* key, LevelState& out) {
    if (const json* v = Find(object, key, json::value_t::number_integer))
        out = static_cast<LevelState>(ToInt32(*v, key));
}

void JsonFields::Read(const json& object, const char* key, std::vector<CharacterID>& out) {
    if (const json* v = Find(object, key, json::value_t::array)) {
        // Built apart from `out`, so a bad element throws before the old list is touched. A
        // present list replaces the old one whole, and an empty array empties it.
        std::vector<CharacterID> list;
        for (const json& item : *v)
            list.push_back(static_cast<CharacterID>(ToInt32(item, key)));
        out = std::move(list);
    }
}

}  // namespace rv
