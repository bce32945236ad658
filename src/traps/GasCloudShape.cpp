#include "traps/GasCloudShape.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace rv {

void GasCloudShape::LateUpdate() {
    const platform::GameObject* parent = Owner().Parent();
    const auto* animator = parent ? parent->GetComponentInParent<platform::Animator>() : nullptr;
    if (!animator)
        return;
    const float t = std::clamp(animator->NormalizedTime(), 0.0f, 1.0f);
    const float s = startScale + (1.0f - startScale) * t;
    if (Owner().LocalScale().x != s)
        Owner().SetLocalScale({s, s, 1.0f});
}

}  // namespace rv
