// Animation-state hook: leaving the state deactivates the animated object.
#pragma once

#include "platform/anim/StateHook.h"

namespace rv {

class DisableOnExit : public platform::StateHookOf<DisableOnExit> {
public:
    void OnStateExit(platform::Animator& animator, const platform::StateInfo& info) override;
};

}  // namespace rv
