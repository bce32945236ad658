// A fixed creature riding a mob chain. A "dino" is eaten (for 5) by a player of level 4 or
// more and bites (4) a smaller one; a "giant" likewise from level 2, for 2 and 2 damage; a
// "pass" mob steps aside for a player of level 2 or more and never hurts. The player's abilities
// meet it for the player, eating what the player could but never taking its bite.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class Collider;
}
class Player;

class MobChainMob : public platform::ComponentOf<MobChainMob> {
public:
    static constexpr int MARKER_ORDER_ABOVE = 10;
    static inline const std::string DINO = "dino";
    static inline const std::string GIANT = "giant";
    static inline const std::string PASS = "pass";

    platform::Handle<platform::Collider> ThisCollider;
    std::string MobType;
    platform::Handle<platform::GameObject> TileObject;
    // The marker template.
    platform::Handle<platform::GameObject> eatableFlag;
    platform::Handle<Player> player;

    // Whether anything happened. Abilities call it with `takeDamage` false.
    bool OnCollisionWithPlayer(Player& aPlayer, bool takeDamage);
    bool Consumed() const { return consumed; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // Out of play at once: it is destroyed only at the end of the frame, and a second physics
    // step must not meet it again.
    void Consume();

    bool consumed = false;
    bool missingMarkerLogged = false;
};

}  // namespace rv
