#include "traps/PlayerDetector.h"

#include "platform/physics/Collider.h"
#include "player/Player.h"

namespace rv {

void PlayerDetector::OnTriggerEnter(platform::Collider& other) {
    if (Player* p = other.Owner().GetComponent<Player>())
        player = *p;
}

void PlayerDetector::OnTriggerExit(platform::Collider& other) {
    if (player.Get() && player.Get() == other.Owner().GetComponent<Player>())
        player = nullptr;
}

}  // namespace rv
