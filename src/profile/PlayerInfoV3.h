// Profile record version 3: the levels and characters of the second release, and the
// characters that ask for a second rewarded video.
#pragma once

#include <vector>

#include "profile/PlayerInfoV2.h"

namespace rv {

class PlayerInfoV3 : public PlayerInfoV2 {
public:
    // Version 3, with AddNewLevels() and AddNewCharacters() applied: 20 levels.
    PlayerInfoV3();

    PlayerInfo ToLatestVersion() const override;

    // Appends the levels of the second release; a side level opens with its main level,
    // "Level6" with "Level5". A missing main level counts as shut; levels already present
    // are left as they are.
    void AddNewLevels();
    // Opens character 100000 and sets the second-video list to 12, 11112 and 11211.
    void AddNewCharacters();

    std::vector<CharacterID> watchAdToUnlockCharactersAgain;

protected:
    void WriteFields(CompactJsonWriter& writer) const override;
    void ReadFields(const nlohmann::json& object) override;
};

}  // namespace rv
