#include "traps/TrapBite.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "player/IEatableThing.h"
#include "player/Player.h"
#include "player/PlayerSounds.h"

namespace rv {

void TrapBite::Give(Player& player) {
    if (PlayerSounds* sounds = player.Owner().GetComponent<PlayerSounds>())
        sounds->Eat();
    player.ApplyPoints(POINTS);
}

void TrapBite::Bump(platform::Component& part, platform::Component* trap, const IEatableThing* eatable,
                    platform::GameObject* viewZone, const platform::Collision& collision) {
    Player* player = collision.gameObject ? collision.gameObject->GetComponent<Player>() : nullptr;
    // A second contact in the same step finds it gone already.
    if (!trap || !eatable || !trap->Owner().ActiveInHierarchy() || !player || !eatable->IsEatableBy(*player))
        return;
    Give(*player);
    part.Owner().SetActive(false);
    trap->Owner().SetActive(false);
    // One without (logged by the map import) has nothing more to switch off.
    if (viewZone)
        viewZone->SetActive(false);
}

}  // namespace rv
