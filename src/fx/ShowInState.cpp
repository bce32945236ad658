#include "fx/ShowInState.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace rv {

void ShowInState::OnStateEnter(platform::Animator& animator, const platform::StateInfo&) {
    Show(animator, true);
}

void ShowInState::OnStateExit(platform::Animator& animator, const platform::StateInfo&) {
    Show(animator, false);
}

void ShowInState::Show(platform::Animator& animator, bool shown) const {
    platform::GameObject* target = child.empty() ? &animator.Owner() : animator.Owner().FindChild(child);
    if (platform::Image* image = target ? target->GetComponent<platform::Image>() : nullptr)
        image->SetEnabled(shown);
}

}  // namespace rv
