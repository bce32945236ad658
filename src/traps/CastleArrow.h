// One of the castle's arrows: flies to its destination, fading over its last unit, and hurts
// the player or a small creature (level 3 or less) it touches. It is itself a target creatures
// can watch. Other arrows, the castle and the danger zones do not stop it: the arrows start
// together at the castle, inside its zone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "npc/NPCTarget.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace rv {

class CastleArrow : public platform::ComponentOf<CastleArrow>, public NPCTarget {
public:
    static constexpr int LEVEL = 6;
    // It hurts creatures up to this level.
    static constexpr int HURTS_UP_TO_LEVEL = 3;
    // Closer than this to its destination it is gone.
    static constexpr float ARRIVED = 0.1f;

    float speed = 10.0f;
    platform::Vec3 destination;
    int damage = 1;
    std::function<void()> onDestroy;

    // NPCTarget: level 6, touchable, not a player nor a boss; nothing harms it.
    int GetLevel() const override { return LEVEL; }
    platform::Vec3 GetPosition() const override;
    bool IsUntouchable() const override { return false; }
    bool IsPlayer() const override { return false; }
    bool IsBoss() const override { return false; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect>, const std::string&, bool) override {}
    bool HasEffect(const IPlayerAppliedEffect&) const override { return false; }
    void TakeDamage(int, NPCTarget*) override {}
    void Freeze(float) override {}

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void Remove();
    bool removed = false;
};

}  // namespace rv
