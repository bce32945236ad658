/*
 * Extends the version 1 record with one list of characters. Construction, reading, writing and
 * upgrading all run the version 1 step first and then handle the list.
 */
#include "profile/PlayerInfoV2.h"

#include <nlohmann/json.hpp>

#include "profile/CompactJsonWriter.h"
#include "profile/JsonFields.h"
#include "profile/PlayerInfo.h"

namespace rv {

PlayerInfoV2::PlayerInfoV2() {
    version = 2;
    watchAdToUnlockCharacters = {CharacterID::_12, CharacterID::_11112, CharacterID::_11211};
}

PlayerInfo PlayerInfoV2::ToLatestVersion() const {
    // The version 1 step starts from a default latest record and does not know this list, so
    // without the next assignment the stored choices would be lost.
    PlayerInfo latest = PlayerInfoV1::ToLatestVersion();
    latest.watchAdToUnlockCharacters = watchAdToUnlockCharacters;
    return latest;
}

void PlayerInfoV2::WriteFields(CompactJsonWriter& writer) const {
    PlayerInfoV1::WriteFields(writer);
    writer.Key("watchAdToUnlockCharacters");
    writer.BeginArray();
    for (CharacterID c : watchAdToUnlockCharacters)
        writer.Int(static_cast<int32_t>(c));
    writer.EndArray();
}

void PlayerInfoV2::ReadFields(const nlohmann::json& object) {
    PlayerInfoV1::ReadFields(object);
    JsonFields::Read(object, "watchAdToUnlockCharacters", watchAdToUnlockCharacters);
}

}  // namespace rv
