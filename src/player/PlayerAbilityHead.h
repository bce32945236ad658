// On an ability's visual that reaches out from the creature (the shockwave's head): whatever
// touches it meets the player.
#pragma once

#include "platform/core/Component.h"
#include "player/IPlayerCarrier.h"

namespace rv {

class PlayerAbilityHead : public platform::ComponentOf<PlayerAbilityHead>, public IPlayerCarrier {
public:
    Player* CarriedPlayer() const override;
};

}  // namespace rv
