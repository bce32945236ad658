// The burst: the character's area eats everything around it that the player can eat, in two
// strikes; the first also freezes, for a second, what is too large to eat.
#pragma once

#include "player/PlayerAbility.h"

namespace rv {

class PlayerAbility100000 : public platform::ComponentOf<PlayerAbility100000, PlayerAbility> {
public:
    static constexpr float ACTION_TIME = 0.36666667f;
    static constexpr float FIRST_STRIKE_TIME = 0.26666668f;
    static constexpr float SECOND_STRIKE_TIME = 0.36666667f;
    static constexpr float FREEZE_TIME = 1.0f;

    bool HasAction() const override { return true; }

protected:
    void StartAction() override;
    void FinishAction() override;
    void DoingAction(float time) override;

private:
    void Strike(bool freezing);

    float runningTime = 0.0f;
    bool firstStruck = false;
    bool secondStruck = false;
};

}  // namespace rv
