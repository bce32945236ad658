// An ability's strike area that carries the player (the bite sweep's box): a map thing that
// reacts to the player's body (a mob-chain creature) reacts to the area too.
#pragma once

#include "platform/core/Component.h"
#include "player/IPlayerCarrier.h"

namespace rv {

class PlayerAbilityArea : public platform::ComponentOf<PlayerAbilityArea>, public IPlayerCarrier {
public:
    Player* CarriedPlayer() const override;
};

}  // namespace rv
