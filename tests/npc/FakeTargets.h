// Targets with fixed answers, for the rule tables.
#pragma once

#include "npc/NPCPlayer.h"

namespace rv::test {

// Supplies targets whose answers come from a plain set of facts, so a rule can be tested without a
// scene. A shared template answers the queries and ignores effects, damage and freezing, while the
// two classes built on it settle whether the target is a player.
struct TargetFacts {
    int level = 1;
    bool untouchable = false;
    bool boss = false;
    bool maxScore = false;
};

template <class Base>
class FakeTargetOf : public Base {
public:
    explicit FakeTargetOf(TargetFacts f) : facts(f) {}
    int GetLevel() const override { return facts.level; }
    platform::Vec3 GetPosition() const override { return {}; }
    bool IsUntouchable() const override { return facts.untouchable; }
    bool IsBoss() const override { return facts.boss; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect>, const std::string&, bool) override {}
    bool HasEffect(const IPlayerAppliedEffect&) const override { return false; }
    void TakeDamage(int, NPCTarget*) override {}
    void Freeze(float) override {}

    // Public and not const, so a test can change the answers after construction.
    TargetFacts facts;
};

class FakeCreature : public FakeTargetOf<NPCTarget> {
public:
    using FakeTargetOf::FakeTargetOf;
    bool IsPlayer() const override { return false; }
};

class FakePlayer : public FakeTargetOf<NPCPlayer> {
public:
    using FakeTargetOf::FakeTargetOf;
    bool IsPlayer() const override { return true; }
    // Only the player version reads maxScore; for a creature the fact has no effect.
    bool hasReachedMaxScore() const override { return facts.maxScore; }
};

}  // namespace rv::test
