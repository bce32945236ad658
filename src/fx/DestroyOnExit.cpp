#include "fx/DestroyOnExit.h"

#include "npc/NPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace rv {

void DestroyOnExit::OnStateEnter(platform::Animator& animator, const platform::StateInfo& info) {
    platform::GameObject& object = animator.Owner();
    if (NPC* npc = object.GetComponent<NPC>())
        npc->HideEatableFlag();
    animator.GetEngine().Destroy(object, info.length);
}

}  // namespace rv
