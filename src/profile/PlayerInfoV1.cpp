/*
 * Defines the first versioned record: its starting values, its conversion to the latest type and
 * its JSON form. Writing and reading mirror each other field by field, so a key changed on one
 * side must change on the other. The level dictionary travels as two parallel lists, which are
 * filled before writing and turned back into the dictionary after reading.
 */
#include "profile/PlayerInfoV1.h"

#include <nlohmann/json.hpp>

#include "profile/CompactJsonWriter.h"
#include "profile/JsonFields.h"
#include "profile/PlayerInfo.h"

namespace rv {

using nlohmann::json;

namespace {

// Characters are stored as their enum numbers, so renumbering the enum would change the meaning of
// saved profiles.
void WriteCharacters(CompactJsonWriter& writer, const char* key, const std::vector<CharacterID>& list) {
    writer.Key(key);
    writer.BeginArray();
    for (CharacterID c : list)
        writer.Int(static_cast<int32_t>(c));
    writer.EndArray();
}

void WriteStats(CompactJsonWriter& writer, const LevelStats& s) {
    writer.BeginObject();
    writer.Key("enabled");
    writer.Bool(s.enabled);
    writer.Key("playedTimes");
    writer.Int(s.playedTimes);
    writer.Key("bestTime");
    writer.Float(s.bestTime);
    writer.Key("currentState");
    writer.Int(static_cast<int32_t>(s.currentState));
    writer.Key("surviveScoreReached");
    writer.Int(s.surviveScoreReached);
    writer.Key("surviveMaxScore");
    writer.Int(s.surviveMaxScore);
    writer.EndObject();
}

// Starts from a default LevelStats, so a missing field takes its default: {"enabled":true} gives
// an open level with no completions and a time of 0.
LevelStats ReadStats(const json& item) {
    if (!item.is_object())
        throw std::runtime_error("an element of 'levels.values' is not an object");
    LevelStats s;
    JsonFields::Read(item, "enabled", s.enabled);
    JsonFields::Read(item, "playedTimes", s.playedTimes);
    JsonFields::Read(item, "bestTime", s.bestTime);
    JsonFields::Read(item, "currentState", s.currentState);
    JsonFields::Read(item, "surviveScoreReached", s.surviveScoreReached);
    JsonFields::Read(item, "surviveMaxScore", s.surviveMaxScore);
    return s;
}

}  // namespace

// These starting values also fill the gaps of a stored record, because FromJson leaves a field
// alone when its key is missing: a text without "levels" keeps these five, with only Level1
// enabled.
PlayerInfoV1::PlayerInfoV1() {
    version = 1;
    openCharacters = {CharacterID::_1};
    currentCharacter = CharacterID::_1;
    levels.Add("Level1", LevelStats(true));
    for (const char* id : {"Level2", "Level3", "Level4", "Level5"})
        levels.Add(id, LevelStats(false));
}

PlayerInfo PlayerInfoV1::ToLatestVersion() const {
    PlayerInfo latest;
    // The old version number is carried over as it is; marking the record as upgraded is left to
    // the caller, as PlayerData::ReadCache does for version 2.
    latest.version = version;
    latest.points = points.ToLatestVersion();
    latest.currentCharacter = currentCharacter;
    latest.openCharacters = openCharacters;
    // Whatever levels a new PlayerInfo starts with are dropped, so the result holds this record's
    // levels alone, in their order.
    latest.levels.Clear();
    for (const auto& [id, stats] : levels)
        latest.levels.Add(id, stats.ToLatestVersion());
    return latest;
}

void PlayerInfoV1::WriteFields(CompactJsonWriter& writer) const {
    PlayerInfoBase::WriteFields(writer);
    writer.Key("points");
    writer.BeginObject();
    writer.Key("free");
    writer.Int(points.free);
    writer.Key("speed");
    writer.Int(points.speed);
    writer.Key("defense");
    writer.Int(points.defense);
    writer.Key("rollback");
    writer.Int(points.rollback);
    writer.EndObject();

    // The loops below write the lists `keys` and `values`, not the dictionary's own entries, so
    // the lists must be brought up to date first.
    levels.OnBeforeSerialize();
    writer.Key("levels");
    writer.BeginObject();
    writer.Key("keys");
    writer.BeginArray();
    for (const auto& id : levels.keys)
        writer.String(id);
    writer.EndArray();
    // Entries pair up by position: the first object here belongs to the first ID in "keys".
    writer.Key("values");
    writer.BeginArray();
    for (const auto& stats : levels.values)
        WriteStats(writer, stats);
    writer.EndArray();
    writer.EndObject();

    WriteCharacters(writer, "openCharacters", openCharacters);
    writer.Key("currentCharacter");
    writer.Int(static_cast<int32_t>(currentCharacter));
}

// Fills the record in place, so an exception partway leaves the earlier fields already changed.
// Read into a temporary record when the old content matters.
void PlayerInfoV1::ReadFields(const json& object) {
    PlayerInfoBase::ReadFields(object);
    if (const json* p = JsonFields::Find(object, "points", json::value_t::object)) {
        JsonFields::Read(*p, "free", points.free);
        JsonFields::Read(*p, "speed", points.speed);
        JsonFields::Read(*p, "defense", points.defense);
        JsonFields::Read(*p, "rollback", points.rollback);
    }
    // The dictionary is rebuilt from the two lists alone.
    if (const json* l = JsonFields::Find(object, "levels", json::value_t::object)) {
        // The loops below append, so without clearing, old entries would stay in front of the new
        // ones. A list missing from the JSON then counts as empty.
        levels.keys.clear();
        levels.values.clear();
        if (const json* keys = JsonFields::Find(*l, "keys", json::value_t::array))
            for (const json& k : *keys) {
                if (!k.is_string())
                    throw std::runtime_error("an element of 'levels.keys' is not a string");
                levels.keys.push_back(k.get<std::string>());
            }
        if (const json* values = JsonFields::Find(*l, "values", json::value_t::array))
            for (const json& v : *values)
                levels.values.push_back(ReadStats(v));
        // Has to wait until both lists are complete, since it rebuilds the dictionary from them.
        levels.OnAfterDeserialize();
    }
    // Replaces the list as a whole: a stored empty array also removes the starting character,
    // while a missing key keeps it.
    JsonFields::Read(object, "openCharacters", openCharacters);
    JsonFields::Read(object, "currentCharacter", currentCharacter);
}

}  // namespace rv
