// An area that knows whether the player is inside; level scripts read it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class Player;

class PlayerDetector : public platform::ComponentOf<PlayerDetector> {
public:
    // The player while inside, else null.
    Player* GetPlayer() const { return player.Get(); }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    platform::Handle<Player> player;
};

}  // namespace rv
