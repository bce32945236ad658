// The ghost phase: for a few seconds the player cannot be hurt and shows half transparent, and
// what it eats meanwhile gives a quarter of its reward.
#pragma once

#include "player/PlayerAbility.h"

namespace rv {

class PlayerAbility11112 : public platform::ComponentOf<PlayerAbility11112, PlayerAbility> {
public:
    static constexpr float ACTION_TIME = 4.0f;
    static constexpr float GHOST_ALPHA = 0.5f;
    static constexpr float REWARD_SHARE = 0.25f;

    bool HasAction() const override { return true; }

protected:
    void StartAction() override;
    void FinishAction() override;
    void DoingAction(float time) override;

private:
    void SetAlpha(float alpha) const;

    float runningTime = 0.0f;
};

}  // namespace rv
