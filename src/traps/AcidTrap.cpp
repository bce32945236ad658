#include "traps/AcidTrap.h"

#include "platform/physics/Collider.h"
#include "player/Player.h"

namespace rv {

void AcidTrap::Update() {
    Player* p = player.Get();
    if (p && !p->IsUntouchable())
        p->TakeDamage(DAMAGE, nullptr);
}

void AcidTrap::OnTriggerEnter(platform::Collider& other) {
    if (Player* p = other.Owner().GetComponent<Player>())
        player = *p;
}

void AcidTrap::OnTriggerExit(platform::Collider& other) {
    if (player.Get() && player.Get() == other.Owner().GetComponent<Player>())
        player = nullptr;
}

}  // namespace rv
