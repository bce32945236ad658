// What eating a trap gives the player: the eating sound and 3 points. The trap's collider part
// decides what disappears; `Bump` is the part of a trap with a view zone (gas, crystal).
#pragma once

namespace rv {

namespace platform {
class Collision;
class Component;
class GameObject;
}  // namespace platform
class IEatableThing;
class Player;

struct TrapBite {
    static constexpr int POINTS = 3;
    static void Give(Player& player);
    // A bump into `part`: a player big enough eats the trap, which leaves the level with its view
    // zone and the part. Null `trap`: already gone.
    static void Bump(platform::Component& part, platform::Component* trap, const IEatableThing* eatable,
                     platform::GameObject* viewZone, const platform::Collision& collision);
};

}  // namespace rv
