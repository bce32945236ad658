/*
 * Extends the version 2 record with further levels, one more open character and a second video
 * list. The two Add methods work on the record's current content, so they can extend a fresh
 * record or one already filled. Reading, writing and upgrading chain to version 2 and then handle
 * the new list.
 */
#include "profile/PlayerInfoV3.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "profile/CompactJsonWriter.h"
#include "profile/JsonFields.h"
#include "profile/PlayerInfo.h"

namespace rv {

using platform::Log;

PlayerInfoV3::PlayerInfoV3() {
    version = 3;
    // The base constructors have already filled in Level1 to Level5 with only Level1 open, so all
    // fifteen levels added here start shut in a default record.
    AddNewLevels();
    AddNewCharacters();
}

PlayerInfo PlayerInfoV3::ToLatestVersion() const {
    PlayerInfo latest = PlayerInfoV2::ToLatestVersion();
    latest.watchAdToUnlockCharactersAgain = watchAdToUnlockCharactersAgain;
    return latest;
}

void PlayerInfoV3::AddNewLevels() {
    auto isEnabled = [&](const char* id) {
        const LevelStats* stats = levels.Find(id);
        if (!stats)
            Log::Warning(std::string("AddNewLevels: no \"") + id + "\" in the profile; taken as shut");
        return stats && stats->enabled;
    };
    auto add = [&](const char* id, bool enabled) {
        if (!levels.Add(id, LevelStats(enabled)))
            Log::Warning(std::string("AddNewLevels: \"") + id + "\" is already in the profile; kept");
    };
    // Looked up once and used for both Level5-1 and Level6, so a missing Level5 is logged once and
    // not twice.
    const bool level5 = isEnabled("Level5");
    add("Level2-1", isEnabled("Level2"));
    add("Level3-1", isEnabled("Level3"));
    add("Level4-1", isEnabled("Level4"));
    add("Level5-1", level5);
    add("Level6", level5);
    for (const char* id : {"Level7", "Level8", "Level8-1", "Level9", "Level9-1", "Level10", "Level10-1",
                           "Level11", "Level11-1", "Level12"})
        add(id, false);
}

// Open characters 1, 12, 1 become 1, 12, 100000. Running it again leaves that list unchanged, but
// resets the second-video list to its three defaults.
void PlayerInfoV3::AddNewCharacters() {
    // A set union: first occurrences in their order, 100000 appended when absent.
    std::vector<CharacterID> united;
    for (CharacterID c : openCharacters)
        if (std::find(united.begin(), united.end(), c) == united.end())
            united.push_back(c);
    if (std::find(united.begin(), united.end(), CharacterID::_100000) == united.end())
        united.push_back(CharacterID::_100000);
    openCharacters = std::move(united);
    watchAdToUnlockCharactersAgain = {CharacterID::_12, CharacterID::_11112, CharacterID::_11211};
}

void PlayerInfoV3::WriteFields(CompactJsonWriter& writer) const {
    PlayerInfoV2::WriteFields(writer);
    writer.Key("watchAdToUnlockCharactersAgain");
    writer.BeginArray();
    for (CharacterID c : watchAdToUnlockCharactersAgain)
        writer.Int(static_cast<int32_t>(c));
    writer.EndArray();
}

void PlayerInfoV3::ReadFields(const nlohmann::json& object) {
    PlayerInfoV2::ReadFields(object);
    JsonFields::Read(object, "watchAdToUnlockCharactersAgain", watchAdToUnlockCharactersAgain);
}

}  // namespace rv
