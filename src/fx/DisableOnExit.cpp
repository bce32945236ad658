/*
 * Switches an animated object off when its animator leaves the hooked state.
 */
#include "fx/DisableOnExit.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace rv {

void DisableOnExit::OnStateExit(platform::Animator& animator, const platform::StateInfo&) {
    animator.Owner().SetActive(false);
}

}  // namespace rv
