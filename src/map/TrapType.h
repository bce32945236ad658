// The trap a map holder describes.
#pragma once

namespace rv {

enum class TrapType {
    unknown = 0,
    GasTrap = 1,
    Bombard = 2,
    crystal = 3,
    acid = 4,
    EndGame = 5,
    zone = 6,
    rockfall = 7,
    acidBang = 8,
    mobchain = 9,
    PlayerDetector = 10,
};

}  // namespace rv
