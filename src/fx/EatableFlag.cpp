#include "fx/EatableFlag.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace rv {

EatableFlag* EatableFlag::Of(const platform::GameObject& owner) {
    return owner.GetComponentInChildren<EatableFlag>(true);
}

void EatableFlag::Show(const platform::GameObject& owner, bool visible) {
    if (EatableFlag* flag = Of(owner))
        flag->Owner().SetActive(visible);
}

void EatableFlag::Start() {
    // Drawn just above the creature that carries it: on the default layer it would sit under
    // the ground tiles and never show.
    const platform::GameObject* parent = Owner().Parent();
    const auto* sprite = parent ? parent->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!sprite)
        return;
    for (platform::Renderer* renderer : Owner().GetComponents<platform::Renderer>()) {
        renderer->sortingLayerName = sprite->sortingLayerName;
        renderer->sortingOrder = sprite->sortingOrder + 1;
    }
}

void EatableFlag::Update() {
    const platform::GameObject* parent = Owner().Parent();
    if (!parent)
        return;
    // The turn is read from the z component of the parent's rotation quaternion, which stays
    // within one degree, so the marker is as good as upright.
    const float z = std::sin(parent->Rotation() * platform::math::DEG2RAD * 0.5f);
    Owner().SetRotation(-z);
}

}  // namespace rv
