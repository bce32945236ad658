// A fort: a target of level 6 that, while its fight is on, aims a line at the player and fires
// a volley along it, again and again; in Survive mode it aims faster and rests less as time
// goes on. Only a player at the maximum score can take it: its dome falls and it is destroyed.
#pragma once

#include <memory>
#include <string>

#include "npc/NPCTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/IEatableThing.h"

namespace rv {

namespace platform {
class GameObject;
}
class NPCLevel;

class FortNPC : public platform::ComponentOf<FortNPC>, public NPCTarget, public IEatableThing {
public:
    static constexpr int LEVEL = 6;
    static constexpr float BASE_AIM_TIME = 2.0f;
    static constexpr float AIM_TIME_PER_PERCENT = 0.02f;
    static constexpr float HARDENING_PERIOD = 20.0f;
    static constexpr int MAX_AIM_PERCENT = 90;
    static constexpr float DESTRUCTION_TIME = 1.0f;
    static constexpr const char* DESTROY_BOOL = "Destroy";

    // The line template (a FortAttackLine with its volley template).
    platform::Handle<platform::GameObject> attackLine;
    // Shown while the fort stands.
    platform::Handle<platform::GameObject> dome;
    int aimPercent = 0;
    int reduceTimeBeforeAttack = 0;
    float TimeAttackMin = 15.0f;
    float TimeAttackMax = 20.0f;

    bool IsDestroyed() const { return isDestroyed; }
    float AimTime() const;
    // Stands again (level scripts, animations).
    void Recover();

    // NPCTarget: level 6, a boss; effects, damage and freezing pass it by.
    int GetLevel() const override { return LEVEL; }
    platform::Vec3 GetPosition() const override;
    bool IsUntouchable() const override { return false; }
    bool IsPlayer() const override { return false; }
    bool IsBoss() const override { return true; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect>, const std::string&, bool) override {}
    bool HasEffect(const IPlayerAppliedEffect&) const override { return false; }
    void TakeDamage(int, NPCTarget*) override {}
    void Freeze(float) override {}
    // IEatableThing
    bool IsEatableBy(const Player& player) const override;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Routine AttackLoop();
    platform::Routine Hardening();
    platform::Routine Destruction();
    bool StillFighting() const;
    void SetDestroyBool(bool value);

    bool isDestroyed = false;
    bool isBeingDestroyed = false;
    platform::Handle<platform::Component> level;
};

}  // namespace rv
