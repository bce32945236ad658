#include "player/PlayerAbilityHead.h"

#include "platform/core/GameObject.h"
#include "player/Player.h"

namespace rv {

Player* PlayerAbilityHead::CarriedPlayer() const {
    return Owner().GetComponentInParent<Player>();
}

}  // namespace rv
