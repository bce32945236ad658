#include "fx/PopInState.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace rv {

void PopInState::Start() {
    if (const auto* rect = Owner().GetComponent<platform::RectTransform>())
        place = rect->anchoredPosition;
    if (const auto* graphic = Owner().GetComponent<platform::Graphic>())
        alpha = graphic->color.a;
    Apply(0.0f);
}

void PopInState::Update() {
    const auto* animator = Owner().GetComponent<platform::Animator>();
    const bool popping = animator && animator->IsInState(state);
    Apply(popping ? std::clamp(animator->NormalizedTime(), 0.0f, 1.0f) : 0.0f);
}

void PopInState::Apply(float t) {
    // Fast at first, settling at the end.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float s = fromScale + (toScale - fromScale) * eased;
    Owner().SetLocalScale({s, s, 1.0f});
    if (auto* rect = Owner().GetComponent<platform::RectTransform>())
        rect->anchoredPosition = {place.x, place.y - rise * (1.0f - eased)};
    if (auto* graphic = Owner().GetComponent<platform::Graphic>()) {
        const float fadeStart = 1.0f - fadeShare;
        const float fade = fadeShare > 0.0f ? std::clamp((t - fadeStart) / fadeShare, 0.0f, 1.0f) : 0.0f;
        graphic->color.a = alpha * (1.0f - fade);
    }
}

}  // namespace rv
