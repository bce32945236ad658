// Fire breath of nine fireballs over 60 degrees that push what they cannot eat.
#pragma once

#include "player/PlayerAbility111.h"

namespace rv {

class PlayerAbility1111 : public platform::ComponentOf<PlayerAbility1111, PlayerAbility111> {
public:
    float fireAngle() const override { return 60.0f; }
    int fireNumber() const override { return 9; }
    bool PushesWhatItCannotEat() const override { return true; }
};

}  // namespace rv
