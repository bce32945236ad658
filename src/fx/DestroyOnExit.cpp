#include "fx/DestroyOnExit.h"

#include "fx/EatableFlag.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace rv {

void DestroyOnExit::OnStateEnter(platform::Animator& animator, const platform::StateInfo& info) {
    platform::GameObject& object = animator.Owner();
    // A creature being taken away no longer shows that it is too big to eat.
    EatableFlag::Show(object, false);
    animator.GetEngine().Destroy(object, info.length);
}

}  // namespace rv
