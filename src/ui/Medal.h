// A medal picture for a leaderboard row: the medal's sprite in `EnabledColor`, or an
// invisible placeholder in `DisabledColor` when there is none.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "profile/LevelState.h"

namespace rv {

class Medal : public platform::ComponentOf<Medal> {
public:
    std::string currentLevelID;
    std::shared_ptr<platform::Sprite> bronze, silver, gold;
    platform::Color DisabledColor{0.5566f, 0.5566f, 0.5566f, 0.3882353f};
    platform::Color EnabledColor{1, 1, 1, 1};

    // Shows the medal on the image of this object; values beyond gold change nothing.
    void SetState(LevelState state);
    // The profile's medal for `currentLevelID` (none when the profile lacks the level).
    void SetCurrentPlayerState();
};

}  // namespace rv
