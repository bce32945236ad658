#include "fx/DestroyOnExit.h"

#include "npc/NPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "traps/EatableFlag.h"

namespace rv {

namespace {

// Creatures that know how to hide their marker do it themselves.
template <class N>
void HideFlagOf(N& npc) {
    if constexpr (requires { npc.HideEatableFlag(); })
        npc.HideEatableFlag();
    else
        EatableFlag::Show(npc.Owner(), false);
}

}  // namespace

void DestroyOnExit::OnStateEnter(platform::Animator& animator, const platform::StateInfo& info) {
    platform::GameObject& object = animator.Owner();
    if (NPC* npc = object.GetComponent<NPC>())
        HideFlagOf(*npc);
    animator.GetEngine().Destroy(object, info.length);
}

}  // namespace rv
