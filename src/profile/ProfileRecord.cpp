#include "profile/ProfileRecord.h"

#include "platform/core/Log.h"

namespace rv {

PlayerInfo ProfileRecord::Decode(std::string_view json, int32_t& storedVersion) {
    PlayerInfoBase basicInfo;
    basicInfo.FromJson(json);
    storedVersion = basicInfo.version;
    platform::Log::Info("basicInfo.version: " + std::to_string(basicInfo.version));
    switch (basicInfo.version) {
        case 2: {
            PlayerInfoV2 stored;
            stored.FromJson(json);
            PlayerInfo player = stored.ToLatestVersion();
            player.AddNewLevels();
            player.AddNewCharacters();
            player.version = 3;
            return player;
        }
        case 3: {
            PlayerInfoV3 stored;
            stored.FromJson(json);
            return stored.ToLatestVersion();
        }
        case 0:
        case 1:
            return PlayerInfoV3().ToLatestVersion();
        default:
            throw UnknownVersion(basicInfo.version);
    }
}

}  // namespace rv
