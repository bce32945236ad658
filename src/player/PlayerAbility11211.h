// The bite sweep: for a second the box in front of the character eats every creature it
// passes over that the player can eat. The box carries the player, so map things that react to
// the player's body (a mob chain) meet it too.
#pragma once

#include "player/PlayerAbility.h"

namespace rv {

class PlayerAbility11211 : public platform::ComponentOf<PlayerAbility11211, PlayerAbility> {
public:
    static constexpr float ACTION_TIME = 1.0f;

    bool HasAction() const override { return true; }

protected:
    void StartAction() override;
    void FinishAction() override;
    void DoingAction(float time) override;

private:
    float runningTime = 0.0f;
    platform::Handle<platform::Collider> boxCollider;
};

}  // namespace rv
