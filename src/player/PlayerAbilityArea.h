// The area an ability strikes through (the burst's circle, the bite sweep's box): a trigger
// under the character, switched on only while the action runs. It carries the player, so a
// map thing that reacts to the player's body reacts to the area too.
#pragma once

#include "platform/core/Component.h"
#include "player/IPlayerCarrier.h"

namespace rv {

class PlayerAbilityArea : public platform::ComponentOf<PlayerAbilityArea>, public IPlayerCarrier {
public:
    Player* CarriedPlayer() const override;
};

}  // namespace rv
