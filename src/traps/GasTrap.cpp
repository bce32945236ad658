#include "traps/GasTrap.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "traps/GasCloudShape.h"

namespace rv {

namespace {

// The cloud's picture shows exactly while its collider is on.
void ShowClouds(const platform::GameObject& trap, bool visible) {
    for (auto* shape : trap.GetComponentsInChildren<GasCloudShape>(true))
        if (auto* renderer = shape->Owner().GetComponent<platform::SpriteRenderer>())
            renderer->SetEnabled(visible);
}

}  // namespace

void GasTrap::EnableCloudColliders() {
    for (auto* shape : Owner().GetComponentsInChildren<GasCloudShape>(true))
        shape->SetEnabled(true);
    for (auto* collider : Owner().GetComponentsInChildren<platform::Collider>(true))
        if (&collider->Owner() != &Owner())
            collider->SetEnabled(true);
    ShowClouds(Owner(), true);
    if (auto* source = Owner().GetComponent<platform::AudioSource>(); source && puffSound)
        source->PlayOneShot(puffSound);
}

void GasTrap::DisableCloudColliderShapeChanges() {
    for (auto* shape : Owner().GetComponentsInChildren<GasCloudShape>(true))
        shape->SetEnabled(false);
}

void GasTrap::DisableCloudColliders() {
    DisableCloudColliderShapeChanges();
    for (auto* polygon : Owner().GetComponentsInChildren<platform::PolygonCollider>(true)) {
        for (size_t i = 0; i < polygon->PathCount(); ++i)
            polygon->SetPath(i, {});
        polygon->SetEnabled(false);
    }
    for (auto* shape : Owner().GetComponentsInChildren<GasCloudShape>(true))
        if (auto* collider = shape->Owner().GetComponent<platform::Collider>())
            collider->SetEnabled(false);
    ShowClouds(Owner(), false);
}

bool GasTrap::IsEatableBy(const Player& player) const {
    return player.Level() > EATABLE_ABOVE_LEVEL;
}

}  // namespace rv
