#include "traps/TrapBite.h"

#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "player/PlayerSounds.h"

namespace rv {

void TrapBite::Give(Player& player) {
    if (PlayerSounds* sounds = player.Owner().GetComponent<PlayerSounds>())
        sounds->Eat();
    player.ApplyPoints(POINTS);
}

}  // namespace rv
