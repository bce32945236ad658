// Animation-state hook: a UI graphic (image, text) or a world renderer shows only while its
// state runs (the score bar's flash and pulse, Survive's new points, the effect name over the
// player). It is the animated object's own, or that of its child `child`.
#pragma once

#include <string>

#include "platform/anim/StateHook.h"

namespace rv {

class ShowInState : public platform::StateHookOf<ShowInState> {
public:
    ShowInState() = default;
    explicit ShowInState(std::string child) : child(std::move(child)) {}

    void OnStateEnter(platform::Animator& animator, const platform::StateInfo& info) override;
    void OnStateExit(platform::Animator& animator, const platform::StateInfo& info) override;

private:
    void Show(platform::Animator& animator, bool shown) const;

    std::string child;
};

}  // namespace rv
