#include "traps/GasCloud.h"

#include "platform/physics/Collider.h"
#include "player/Player.h"

namespace rv {

void GasCloud::OnTriggerEnter(platform::Collider& other) {
    if (Player* player = other.Owner().GetComponent<Player>())
        player->TakeDamage(DAMAGE, nullptr);
}

}  // namespace rv
