// The dash: the character shoots forward about one body length at twice its speed, steering
// off until it ends. Creatures it runs into meet it as usual.
#pragma once

#include "player/PlayerAbility.h"

namespace rv {

class PlayerAbility12 : public platform::ComponentOf<PlayerAbility12, PlayerAbility> {
public:
    static constexpr float SPEED_FACTOR = 2.0f;
    // A speed lowered to nothing (or below) must not keep the dash, and the steering, going.
    static constexpr float MIN_SPEED = 0.01f;
    static constexpr float MAX_TIME = 1.0f;

    bool HasAction() const override { return true; }
    // How long a dash of a body `height` long lasts at `speed`.
    static float Duration(float height, float speed);

protected:
    void StartAction() override;
    void FinishAction() override;
    void DoingAction(float time) override;

private:
    float BodyHeight() const;

    float actionTime = 0.0f;
};

// The same dash; its scene object carries other statistics.
class PlayerAbility121 : public platform::ComponentOf<PlayerAbility121, PlayerAbility12> {};

}  // namespace rv
