// Profile record version 1: points, levels, open and current character.
#pragma once

#include <vector>

#include "profile/CharacterID.h"
#include "profile/LevelState.h"
#include "profile/LevelStats.h"
#include "profile/LevelsDictionary.h"
#include "profile/PlayerInfoBase.h"
#include "profile/PlayerPoints.h"

namespace rv {

class PlayerInfo;

class PlayerInfoV1 : public PlayerInfoBase {
public:
    // The record's parts under the names the game rules use (PlayerInfoV1::LevelStats).
    using LevelStats = rv::LevelStats;
    using LevelState = rv::LevelState;
    using PlayerPoints = rv::PlayerPoints;
    using CharacterID = rv::CharacterID;
    using LevelsDictionary = rv::LevelsDictionary;

    // Version 1, no points, character 1 open and chosen, "Level1" open, "Level2" to "Level5" shut.
    PlayerInfoV1();

    // A new default record with this record's version, points, characters and levels
    // (medals outside bronze..gold read as none); later versions add their own lists.
    virtual PlayerInfo ToLatestVersion() const;

    PlayerPoints points;
    LevelsDictionary levels;
    std::vector<CharacterID> openCharacters;
    CharacterID currentCharacter = CharacterID::_1;

protected:
    void WriteFields(CompactJsonWriter& writer) const override;
    void ReadFields(const nlohmann::json& object) override;
};

}  // namespace rv
