// The solid part of a gas trap on the map: a big enough player who bumps into it eats the
// trap, which leaves the level with its view zone and this part.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class GasTrap;

class GasTrapCollider : public platform::ComponentOf<GasTrapCollider> {
public:
    platform::Handle<GasTrap> trap;

    void OnCollisionEnter(const platform::Collision& collision) override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(trap); }
};

}  // namespace rv
