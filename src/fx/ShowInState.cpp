#include "fx/ShowInState.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

namespace rv {

void ShowInState::OnStateEnter(platform::Animator& animator, const platform::StateInfo&) {
    Show(animator, true);
}

void ShowInState::OnStateExit(platform::Animator& animator, const platform::StateInfo&) {
    Show(animator, false);
}

void ShowInState::Show(platform::Animator& animator, bool shown) const {
    platform::GameObject* target = child.empty() ? &animator.Owner() : animator.Owner().FindChild(child);
    if (!target)
        return;
    if (platform::Graphic* graphic = target->GetComponent<platform::Graphic>())
        graphic->SetEnabled(shown);
    else if (platform::Renderer* renderer = target->GetComponent<platform::Renderer>())
        renderer->SetEnabled(shown);
}

}  // namespace rv
