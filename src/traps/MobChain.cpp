#include "traps/MobChain.h"

#include "fx/MapClouds.h"
#include "platform/core/Engine.h"
#include "platform/tiled/TiledTileLayerRenderer.h"

namespace rv {

void MobChain::StartChains(platform::Engine& engine) {
    for (MobChain* chain : engine.FindObjectsOfType<MobChain>(true))
        chain->SetEnabled(true);
}

void MobChain::Start() {
    for (auto* tiles : Owner().GetComponentsInChildren<platform::TiledTileLayerRenderer>(true))
        tiles->maskInteraction = platform::Renderer::MaskInteraction::visibleInsideMask;
    if (disableAtStart)
        SetEnabled(false);
}

void MobChain::Update() {
    platform::GameObject* parent = Owner().Parent();
    if (parent && parent->GetComponent<MapClouds>())
        return;
    platform::Vec3 p = Owner().LocalPosition();
    p.y += speed * GetEngine().GetTime().DeltaTime();
    Owner().SetLocalPosition(p);
    if (next.Get() || p.y < 0.0f)
        return;
    platform::GameObject* source = prev.Get() ? prev.Get() : &Owner();
    platform::GameObject& copy = GetEngine().Instantiate(*source, parent);
    if (platform::GameObject* old = prev.Get())
        GetEngine().Destroy(*old);
    prev = nullptr;
    copy.SetLocalPosition({p.x, -height, 0.0f});
    next = copy;
    if (MobChain* follower = copy.GetComponent<MobChain>()) {
        // A copy of the segment before this one would still name this one as its follower and
        // never make its own.
        follower->next = nullptr;
        follower->prev = Owner();
        follower->disableAtStart = false;
        follower->SetEnabled(true);
    }
}

void MobChain::RemapReferences(const platform::CloneMap& map) {
    map.Remap(next);
    map.Remap(prev);
}

}  // namespace rv
