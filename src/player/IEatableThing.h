// A map thing the player destroys by eating it once it is big enough (forts, the bombard,
// crystals, the end gate, gas traps). Its eatable marker shows while it cannot be eaten.
#pragma once

namespace rv {

class Player;

class IEatableThing {
public:
    virtual ~IEatableThing() = default;
    virtual bool IsEatableBy(const Player& player) const = 0;
};

}  // namespace rv
