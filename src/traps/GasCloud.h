// A puff of the gas vent's cloud: a player it reaches takes 2 damage.
#pragma once

#include "platform/core/Component.h"

namespace rv {

class GasCloud : public platform::ComponentOf<GasCloud> {
public:
    static constexpr int DAMAGE = 2;

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace rv
