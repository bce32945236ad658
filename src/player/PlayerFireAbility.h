// One fireball of the fire breath: it flies to its target and is gone there. A creature the
// player can eat is eaten and ends the fireball; one too large flies past, or, for the later
// fire characters, is held still and pushed half a unit away. It carries its player, so map
// things that react to the player's body react to it too.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "player/IPlayerCarrier.h"

namespace rv {

class NPC;

// What the fireballs of one breath have eaten: several fireballs can meet the same creature in
// the same physics step, and it must be eaten once.
struct FireVolley {
    std::vector<platform::Handle<NPC>> eaten;
};

class PlayerFireAbility : public platform::ComponentOf<PlayerFireAbility>, public IPlayerCarrier {
public:
    static constexpr float ARRIVED = 0.01f;
    static constexpr float PUSH_DISTANCE = 0.5f;

    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnDestroy() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // IPlayerCarrier
    Player* CarriedPlayer() const override;

    platform::Handle<Player> player;
    platform::Vec2 target;
    float fireSpeed = 0.0f;
    bool moveTargetThatCantKill = false;
    // Shared by the fireballs of one breath; none means this fireball stands alone.
    std::shared_ptr<FireVolley> volley;
    // The creatures it pushes, each with where it goes.
    std::vector<std::pair<platform::Handle<NPC>, platform::Vec2>> moveNPCs;

private:
    bool Pushes(const NPC& npc) const;
};

}  // namespace rv
