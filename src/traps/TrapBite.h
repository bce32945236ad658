// What eating a trap gives the player: the eating sound and 3 points. The trap's collider part
// decides what disappears.
#pragma once

namespace rv {

class Player;

struct TrapBite {
    static constexpr int POINTS = 3;
    static void Give(Player& player);
};

}  // namespace rv
