#include "player/PlayerAbilityArea.h"

#include "platform/core/GameObject.h"
#include "player/Player.h"

namespace rv {

Player* PlayerAbilityArea::CarriedPlayer() const {
    return Owner().GetComponentInParent<Player>();
}

}  // namespace rv
