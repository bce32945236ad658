// One segment of a conveyor of fixed creatures (a group layer of the map, drawn only inside
// sprite masks). Enabled, it climbs; when a segment without a follower reaches the map's top
// edge, a follower is made below it from the segment before it (so eaten gaps come round
// again), or from itself when it is the first.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class MobChain : public platform::ComponentOf<MobChain> {
public:
    float speed = 0.7f;
    float width = 32.0f;
    float height = 32.0f;
    bool disableAtStart = true;
    platform::Handle<platform::GameObject> next;
    platform::Handle<platform::GameObject> prev;

    // What a level script does once the level is ready: every chain starts climbing.
    static void StartChains(platform::Engine& engine);

    void Start() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace rv
