// Strict typed reads of optional fields of a JSON object: a missing field leaves the target
// as it is; a field of the wrong type or out of range raises std::runtime_error.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/CharacterID.h"
#include "profile/LevelState.h"

namespace rv {

class JsonFields {
public:
    static void Read(const nlohmann::json& object, const char* key, int32_t& out);
    static void Read(const nlohmann::json& object, const char* key, bool& out);
    static void Read(const nlohmann::json& object, const char* key, float& out);
    static void Read(const nlohmann::json& object, const char* key, CharacterID& out);
    static void Read(const nlohmann::json& object, const char* key, LevelState& out);
    static void Read(const nlohmann::json& object, const char* key, std::vector<CharacterID>& out);

    static int32_t ToInt32(const nlohmann::json& value, const char* what);
    // The field, or null when absent; std::runtime_error when present but not of `type`.
    static const nlohmann::json* Find(const nlohmann::json& object, const char* key,
                                      nlohmann::json::value_t type);
};

}  // namespace rv
