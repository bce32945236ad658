#include "npc/species/SkunkNPC.h"

#include <algorithm>

#include "npc/NPCLevel.h"
#include "npc/Species.h"
#include "npc/species/SkunkAttackLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace rv {

SkunkAttackLine* SkunkNPC::AttackLine() const {
    return dynamic_cast<SkunkAttackLine*>(attackLine.Get());
}

void SkunkNPC::Start() {
    NPC::Start();
    const NPCLevel* l = GameLevel();
    if (l && l->playMode() == PlayMode::Survive) {
        StartRoutine(ReduceTimeBeforAttack());
        thisNPC().regularViewRadius = WIDE_VIEW;
    }
    timeBeforeAttack = GetEngine().GetRandom().Float(TimeAttackMin, TimeAttackMax);
}

SkunkAttackLine* SkunkNPC::LinePrototype() {
    if (!lookedForPrototype) {
        lookedForPrototype = true;
        SkunkAttackLine* found = nullptr;
        if (platform::Scene* scene = Owner().GetScene())
            scene->VisitObjects(true, [&](const platform::GameObject& o) {
                if (o.Name() == LINE_PROTOTYPE)
                    found = o.GetComponent<SkunkAttackLine>();
                return found == nullptr;
            });
        if (!found)
            platform::Log::Warning(Owner().Name() + ": no \"" + LINE_PROTOTYPE +
                                   "\" in the scene; the skunk will not attack");
        linePrototype = platform::Handle<platform::Component>(found);
    }
    return dynamic_cast<SkunkAttackLine*>(linePrototype.Get());
}

void SkunkNPC::FixedUpdate() {
    NPC::FixedUpdate();
    if (!doUpdates || Owner().IsDestroyPending() || thisNPC().isDying)
        return;
    if (beforeAttackTimer < timeBeforeAttack)
        beforeAttackTimer += GetEngine().GetTime().FixedDeltaTime();
    if (currentState == State::attack) {
        TurnBodyTowards(targetPosition.XY());
        return;
    }
    if (beforeAttackTimer < timeBeforeAttack)
        return;
    NPCTarget* target = nullptr;
    for (size_t i = 0; i < targetsInViewRange.size() && !target; ++i)
        if (targetsInViewRange[i].Get())
            target = targetsInViewRangeTyped[i];
    if (!target)
        return;
    SkunkAttackLine* proto = LinePrototype();
    if (!proto)
        return;
    targetPosition = target->GetPosition();
    TurnBodyTowards(targetPosition.XY());
    SetAnimatorEnabled(false);
    const float aimTime = AimTime();
    SkunkAttackLine& line = SkunkAttackLine::Instantiate(*proto, GetPosition(), targetPosition, aimTime);
    line.SetSkunk(this);
    attackLine = platform::Handle<platform::Component>(&line);
    NPCData& d = thisNPC();
    d.regularSpeed = 0.0f;
    d.regularViewRadius = WIDE_VIEW;
    currentState = State::attack;
    StartRoutine(WaitForNextAttack(aimTime));
}

platform::Routine SkunkNPC::WaitForNextAttack(float aimTime) {
    co_await platform::WaitSeconds(aimTime);
    // A freeze disabled the animator and keeps it so until the thaw restores it.
    co_await UntilUnfrozen();
    SetAnimatorEnabled(true);
    timeBeforeAttack =
        std::max(0.0f, GetEngine().GetRandom().Float(TimeAttackMin, TimeAttackMax) - reduceTimeBeforeAttack);
    beforeAttackTimer = 0.0f;
    NPCData& d = thisNPC();
    d.regularSpeed = GetSpecies().regularSpeed;
    d.regularViewRadius = GetSpecies().regularViewRadius;
    currentState = State::idle;
}

platform::Routine SkunkNPC::ReduceTimeBeforAttack() {
    for (;;) {
        co_await platform::WaitSeconds(HARDENING_EVERY);
        reduceTimeBeforeAttack += 1.0f;
        aimPercent = std::min(aimPercent + 5.0f, MAX_AIM_PERCENT);
    }
}

}  // namespace rv
