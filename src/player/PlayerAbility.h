// A character's ability: its statistics (speed and defence bonus, cool-down) and, for most
// characters, an action started from the HUD. The base has statistics only and no action;
// subclasses override the action hooks. The cool-down runs only once an action has finished.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

namespace platform {
class Animator;
class Collider;
class GameObject;
}  // namespace platform
class NPC;
class Player;
class PlayerAbilityTimer;
class PlayerMove;

class PlayerAbility : public platform::ComponentOf<PlayerAbility> {
public:
    // Each rollback point takes this share off the cool-down, down to MIN_COOLDOWN_SHARE of it.
    static constexpr float ROLLBACK_DIVISOR = 33.333332f;
    static constexpr float MIN_COOLDOWN_SHARE = 0.1f;
    // The character's animation flag while an action runs.
    static constexpr const char* ABILITY_FLAG = "Ability";

    virtual bool HasAction() const { return false; }
    // Starts the action when the character has one and it is ready; otherwise nothing.
    void Action();

    bool IsActionReady() const { return isActionReady; }
    // At most one second of cool-down is left.
    bool OneSecondReady() const { return oneSecondReady; }
    bool DoAction() const { return doAction; }
    float TimeSinceLastAction() const { return timeSinceLastAction; }
    PlayerAbilityTimer* Timer() const;

    void Start() override;
    void FixedUpdate() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Carts keep to their rails: the fireballs, the arc and the shockwave's throw leave them be.
    static bool IsCart(const NPC& npc);
    // One physics step of a pushed creature: the share clamp(dt * PUSH_RATE, 0, 1) of the way.
    static constexpr float PUSH_RATE = 10.0f;
    static void PushTowards(platform::GameObject& target, platform::Vec2 destination, float dt);

    // Scene data.
    int speed = 0;
    int defence = 0;
    float abilityCooldown = 0.0f;
    // The trigger area under the character that an action strikes through (the burst's circle,
    // the bite sweep's box); inactive between actions. Absent for most characters.
    platform::Handle<platform::GameObject> area;

protected:
    // Overrides set and clear doAction as the base does.
    virtual void StartAction() { doAction = true; }
    virtual void FinishAction() { doAction = false; }
    virtual void DoingAction(float /*time*/) {}

    // The player the character belongs to (the character object's parent) and its movement
    // script, or null.
    Player* GetPlayer() const;
    PlayerMove* GetMove() const;
    // The character's own animation controller, or null.
    platform::Animator* CharacterAnimator() const;
    void SetAbilityFlag(bool on) const;
    // Eats every creature overlapping `area` that the player can eat, each once however many of
    // its colliders overlap and skipping those already being eaten; with `freezeTime` > 0 the
    // others are frozen that long. Returns how many were eaten.
    int StrikeCreaturesIn(const platform::Collider& area, float freezeTime) const;

    bool doAction = false;

private:
    bool isActionReady = true;
    bool oneSecondReady = false;
    float timeSinceLastAction = 0.0f;
    platform::Handle<platform::Component> abilityTimer;
};

}  // namespace rv
