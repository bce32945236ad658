// The key moments of a gas vent's attack animation: the puff starts (the cloud grows and
// hurts), the cloud stands (its shape freezes), the cloud is gone.
#pragma once

#include "platform/anim/StateHook.h"

namespace rv {

class GasTrapAnimationHook : public platform::StateHookOf<GasTrapAnimationHook> {
public:
    enum class Moment { puff, stand, gone };
    explicit GasTrapAnimationHook(Moment moment) : moment(moment) {}

    void OnStateEnter(platform::Animator& animator, const platform::StateInfo&) override;
    void OnStateExit(platform::Animator& animator, const platform::StateInfo&) override;

private:
    Moment moment;
};

}  // namespace rv
