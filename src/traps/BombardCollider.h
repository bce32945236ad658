// A solid part of a bombard on the map: a big enough player who bumps into it eats the bombard.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class Bombard;

class BombardCollider : public platform::ComponentOf<BombardCollider> {
public:
    platform::Handle<Bombard> bombard;

    void OnCollisionEnter(const platform::Collision& collision) override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(bombard); }
};

}  // namespace rv
