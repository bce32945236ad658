#include "traps/TrapAnimationHooks.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "traps/GasTrap.h"

namespace rv {

void GasTrapAnimationHook::OnStateEnter(platform::Animator& animator, const platform::StateInfo&) {
    GasTrap* trap = animator.Owner().GetComponent<GasTrap>();
    if (!trap)
        return;
    if (moment == Moment::puff)
        trap->EnableCloudColliders();
    else if (moment == Moment::stand)
        trap->DisableCloudColliderShapeChanges();
}

void GasTrapAnimationHook::OnStateExit(platform::Animator& animator, const platform::StateInfo&) {
    if (moment != Moment::gone)
        return;
    if (GasTrap* trap = animator.Owner().GetComponent<GasTrap>())
        trap->DisableCloudColliders();
}

}  // namespace rv
