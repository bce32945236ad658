// Profile record version 2: adds the characters that still ask for a rewarded video.
#pragma once

#include <vector>

#include "profile/PlayerInfoV1.h"

namespace rv {

class PlayerInfoV2 : public PlayerInfoV1 {
public:
    // Version 2; characters 12, 11112 and 11211 ask for a video.
    PlayerInfoV2();

    PlayerInfo ToLatestVersion() const override;

    std::vector<CharacterID> watchAdToUnlockCharacters;

protected:
    void WriteFields(CompactJsonWriter& writer) const override;
    void ReadFields(const nlohmann::json& object) override;
};

}  // namespace rv
