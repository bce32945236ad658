// A character's ability: its statistics (speed and defence bonus, cool-down) and, for most
// characters, an action started from the HUD. The base has statistics only and no action;
// subclasses override the action hooks. The cool-down runs only once an action has finished.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

namespace platform {
class GameObject;
}
class NPC;
class Player;
class PlayerAbilityTimer;
class PlayerMove;

class PlayerAbility : public platform::ComponentOf<PlayerAbility> {
public:
    // Each rollback point takes this share off the cool-down, down to MIN_COOLDOWN_SHARE of it.
    static constexpr float ROLLBACK_DIVISOR = 33.333332f;
    static constexpr float MIN_COOLDOWN_SHARE = 0.1f;

    virtual bool HasAction() const { return false; }
    // Starts the action when it is ready; otherwise nothing.
    void Action();

    bool IsActionReady() const { return isActionReady; }
    // At most one second of cool-down is left.
    bool OneSecondReady() const { return oneSecondReady; }
    bool DoAction() const { return doAction; }
    float TimeSinceLastAction() const { return timeSinceLastAction; }
    PlayerAbilityTimer* Timer() const;

    void Start() override;
    void FixedUpdate() override;

    // Carts keep to their rails: the fireballs, the arc and the shockwave's throw leave them be.
    static bool IsCart(const NPC& npc);
    // One physics step of a pushed creature: the share clamp(dt * PUSH_RATE, 0, 1) of the way.
    static constexpr float PUSH_RATE = 10.0f;
    static void PushTowards(platform::GameObject& target, platform::Vec2 destination, float dt);

    // Scene data.
    int speed = 0;
    int defence = 0;
    float abilityCooldown = 0.0f;

protected:
    // Overrides set and clear doAction as the base does.
    virtual void StartAction() { doAction = true; }
    virtual void FinishAction() { doAction = false; }
    virtual void DoingAction(float /*time*/) {}

    // The player this character belongs to and its movement script; null outside a player.
    Player* GetPlayer() const;
    PlayerMove* GetMove() const;
    // The character's animation parameters; a look without them is left as it is.
    void SetAnimatorBool(const char* name, bool value);
    void SetAnimatorFloat(const char* name, float value);

    bool doAction = false;

private:
    bool isActionReady = true;
    bool oneSecondReady = false;
    float timeSinceLastAction = 0.0f;
    platform::Handle<platform::Component> abilityTimer;
};

}  // namespace rv
