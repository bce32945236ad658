// Fire breath of seventeen fireballs over 120 degrees that push what they cannot eat.
#pragma once

#include "player/PlayerAbility111.h"

namespace rv {

class PlayerAbility11111 : public platform::ComponentOf<PlayerAbility11111, PlayerAbility111> {
public:
    float fireAngle() const override { return 120.0f; }
    int fireNumber() const override { return 17; }
    bool PushesWhatItCannotEat() const override { return true; }
};

}  // namespace rv
