// The end gate (an object layer of the map): it opens, by vanishing, when a player who has
// reached the maximum score bumps into it; until then it wears the eatable marker.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/IEatableThing.h"

namespace rv {

class EndGame : public platform::ComponentOf<EndGame>, public IEatableThing {
public:
    static constexpr int MARKER_ORDER_ABOVE = 10;

    // The marker template.
    platform::Handle<platform::GameObject> eatableFlag;

    bool IsEatableBy(const Player& player) const override;
    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(eatableFlag); }
};

}  // namespace rv
