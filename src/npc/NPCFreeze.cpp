/*
 * Holds a creature still by stopping its updates, animator and body and fading its sprite, then
 * puts everything back. Begin and End must be paired: a counter tracks overlapping freezes, the
 * first Begin takes the snapshot, and the End that brings the counter to zero hands it to Restore.
 * Components the creature lacks leave their snapshot entry unset and are skipped on the way back.
 */
#include "npc/NPCFreeze.h"

#include "npc/NPC.h"
#include "npc/NPCData.h"
#include "npc/NPCLevel.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace rv {

namespace {
constexpr const char* FADED_MATERIAL = "Assets/Materials/FadedObstacle.mat";
}

void NPCFreeze::Begin(NPC& npc, NPCData& d) {
    platform::GameObject& self = npc.Owner();
    auto* animator = self.GetComponent<platform::Animator>();
    auto* body = self.GetComponent<platform::Rigidbody>();
    auto* collider = self.GetComponent<platform::Collider>();
    // A later overlapping freeze must not save again: it would record the frozen values, and the
    // creature would be restored to a standstill.
    if (!saved) {
        State state;
        state.doUpdates = npc.DoUpdates();
        if (animator)
            state.animatorEnabled = animator->Enabled();
        if (body)
            state.constraints = body->Constraints();
        if (collider)
            state.colliderIsTrigger = collider->IsTrigger();
        state.canBeStucked = d.canBeStucked;
        state.escapingSpeed = d.escapingSpeed;
        state.isEscaping = d.isEscaping;
        state.isStucked = d.isStucked;
        if (auto* sprite = self.GetComponent<platform::SpriteRenderer>())
            state.material = sprite->SharedMaterial();
        saved = state;
    }
    npc.SetDoUpdates(false);
    if (animator)
        animator->SetEnabled(false);
    if (body)
        body->SetConstraints(platform::Rigidbody::FREEZE_ALL);
    if (collider)
        collider->SetTrigger(false);
    d.canBeStucked = false;
    // Regular and attacking speeds are neither zeroed nor saved, so holding still also rests on
    // the stopped updates and constrained body.
    d.escapingSpeed = 0.0f;
    d.isEscaping = false;
    d.isStucked = false;
    if (auto* sprite = self.GetComponent<platform::SpriteRenderer>()) {
        const NPCLevel* l = npc.GameLevel();
        if (auto faded = l ? l->FadedObstacleMaterial() : nullptr) {
            sprite->SetSharedMaterial(std::move(faded));
        } else {
            // The load may finish after the creature or its sprite is gone, so the callback holds
            // handles and checks them instead of raw pointers.
            const platform::Handle<NPC> me(&npc);
            const platform::Handle<platform::SpriteRenderer> target(sprite);
            platform::Assets::Of(npc.GetEngine())
                .LoadAsync<platform::Material>(FADED_MATERIAL,
                                               [me, target](std::shared_ptr<platform::Material> m) {
                                                   // A load that ends after the freeze must not fade a moving
                                                   // creature.
                                                   NPC* frozen = me.Get();
                                                   if (m && frozen && frozen->IsFrozen() && target)
                                                       target->SetSharedMaterial(std::move(m));
                                               });
        }
    }
    ++count;
}

void NPCFreeze::End(NPC& npc, NPCData& d) {
    // With two overlapping freezes the first End takes the count from 2 to 1 and returns; the
    // second reaches 0 and goes on.
    if (--count > 0 || !saved)
        return;
    const State state = *saved;
    // Clearing this first makes IsFrozen() false, even for a dying creature, so a late material
    // load no longer touches the sprite.
    saved.reset();
    // A creature killed while frozen is not restored; its removal goes on.
    if (!d.isDying)
        Restore(npc, d, state);
}

void NPCFreeze::Restore(NPC& npc, NPCData& d, const State& state) {
    platform::GameObject& self = npc.Owner();
    npc.SetDoUpdates(state.doUpdates);
    if (auto* animator = self.GetComponent<platform::Animator>(); animator && state.animatorEnabled)
        animator->SetEnabled(*state.animatorEnabled);
    if (auto* body = self.GetComponent<platform::Rigidbody>(); body && state.constraints)
        body->SetConstraints(*state.constraints);
    if (auto* collider = self.GetComponent<platform::Collider>(); collider && state.colliderIsTrigger)
        collider->SetTrigger(*state.colliderIsTrigger);
    d.canBeStucked = state.canBeStucked;
    d.escapingSpeed = state.escapingSpeed;
    d.isEscaping = state.isEscaping;
    d.isStucked = state.isStucked;
    // The optional tells a missing sprite (unset) from a sprite whose saved material was null,
    // which gets null back.
    if (auto* sprite = self.GetComponent<platform::SpriteRenderer>(); sprite && state.material)
        sprite->SetSharedMaterial(*state.material);
}

}  // namespace rv
