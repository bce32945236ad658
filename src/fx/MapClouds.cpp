#include "fx/MapClouds.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tiled/TiledTileLayerRenderer.h"

namespace rv {

using platform::GameObject;
using platform::Vec3;

void MapClouds::RemapReferences(const platform::CloneMap& map) {
    map.Remap(next);
    map.Remap(prev);
}

void MapClouds::Start() {
    if (visibleOutsideMask)
        if (auto* r = Owner().GetComponent<platform::TiledTileLayerRenderer>())
            r->maskInteraction = platform::Renderer::MaskInteraction::visibleOutsideMask;
    const GameObject* parent = Owner().Parent();
    if (parent && parent->GetComponent<MapClouds>()) {
        // One of the copies: it rides along with the first layer.
        SetEnabled(false);
        return;
    }
    // The second copy is made from the first, so neither holds a copy of the other.
    GameObject& first = GetEngine().Instantiate(Owner(), &Owner());
    first.SetLocalPosition(Vec3(-width, 0.0f, 0.0f));
    GameObject& second = GetEngine().Instantiate(first, &Owner());
    second.SetLocalPosition(Vec3(width, 0.0f, 0.0f));
    prev = first;
    next = second;
}

void MapClouds::Update() {
    Vec3 p = Owner().Position();
    const float limit = visibleOutsideMask ? width * 0.5f : width;
    if (p.x > limit)
        p.x -= width;
    else
        p.x += speed * GetEngine().GetTime().DeltaTime();
    p.z = 0.0f;
    Owner().SetPosition(p);
}

}  // namespace rv
