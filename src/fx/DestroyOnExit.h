// Animation-state hook: entering the state hides the creature's eatable marker and removes the
// animated object once the state has played through.
#pragma once

#include "platform/anim/StateHook.h"

namespace rv {

class DestroyOnExit : public platform::StateHookOf<DestroyOnExit> {
public:
    void OnStateEnter(platform::Animator& animator, const platform::StateInfo& info) override;
};

}  // namespace rv
