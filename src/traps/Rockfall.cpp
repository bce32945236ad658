#include "traps/Rockfall.h"

#include "fx/MapClouds.h"
#include "npc/NPCTarget.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/tiled/TiledTileLayerRenderer.h"

namespace rv {

void Rockfall::StartBands(platform::Engine& engine) {
    for (Rockfall* band : engine.FindObjectsOfType<Rockfall>(true))
        if (band->IsParent)
            band->SetEnabled(true);
}

void Rockfall::Start() {
    for (auto* tiles : Owner().GetComponentsInChildren<platform::TiledTileLayerRenderer>(true))
        tiles->maskInteraction = platform::Renderer::MaskInteraction::visibleInsideMask;
    const platform::GameObject* parent = Owner().Parent();
    if (!parent || !parent->GetComponent<Rockfall>()) {
        platform::GameObject& copy = GetEngine().Instantiate(Owner(), &Owner());
        copy.SetLocalPosition({0.0f, height, 0.0f});
        IsParent = true;
    }
    SetEnabled(false);
}

void Rockfall::Update() {
    const platform::GameObject* parent = Owner().Parent();
    if (parent && parent->GetComponent<MapClouds>())
        return;
    platform::Vec3 p = Owner().LocalPosition();
    if (p.y < -height)
        p.y += height;
    else
        p.y -= speed * GetEngine().GetTime().DeltaTime();
    Owner().SetLocalPosition(p);
}

void Rockfall::OnTriggerEnter(platform::Collider& other) {
    NPCTarget* target = other.Owner().GetComponent<NPCTarget>();
    if (target && target->IsPlayer())
        target->TakeDamage(DAMAGE, nullptr);
}

}  // namespace rv
