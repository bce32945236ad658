// A character's ability: its statistics (speed and defence bonus, cool-down) and, for most
// characters, an action started from the HUD. The base has statistics only and no action;
// subclasses override the action hooks. The cool-down runs only once an action has finished.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class PlayerAbilityTimer;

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

    // Scene data.
    int speed = 0;
    int defence = 0;
    float abilityCooldown = 0.0f;

protected:
    // Overrides set and clear doAction as the base does.
    virtual void StartAction() { doAction = true; }
    virtual void FinishAction() { doAction = false; }
    virtual void DoingAction(float /*time*/) {}

    bool doAction = false;

private:
    bool isActionReady = true;
    bool oneSecondReady = false;
    float timeSinceLastAction = 0.0f;
    platform::Handle<platform::Component> abilityTimer;
};

}  // namespace rv
