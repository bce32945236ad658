// An acid pool: burns a player standing in it every frame; the player's recovery after each
// hit spaces the burns.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class Player;

class AcidTrap : public platform::ComponentOf<AcidTrap> {
public:
    static constexpr int DAMAGE = 2;

    Player* HeldPlayer() const { return player.Get(); }

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    platform::Handle<Player> player;
};

}  // namespace rv
