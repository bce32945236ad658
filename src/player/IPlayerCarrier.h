// An ability object that carries its player (a fireball, the shockwave's head, the bite
// sweep's box): whatever it touches meets the player, so a map thing that reacts to the
// player's body (a mob-chain creature) reacts to these too, but without hurting the player:
// an ability strikes for its player and is not struck back for it.
#pragma once

namespace rv {

class Player;

class IPlayerCarrier {
public:
    virtual ~IPlayerCarrier() = default;
    // Null once the player is gone.
    virtual Player* CarriedPlayer() const = 0;
    // Whether a thing it touches may hurt the carried player as the player's own body would.
    virtual bool CarriedPlayerTakesDamage() const { return false; }
};

}  // namespace rv
