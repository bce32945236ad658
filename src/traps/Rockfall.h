// A band of falling rocks (a group layer of the map, drawn only inside sprite masks). The
// first band copies itself above itself; the pair scrolls down endlessly once the level
// enables the parent band, and a rock that reaches the player costs it 20.
#pragma once

#include "platform/core/Component.h"

namespace rv {

class Rockfall : public platform::ComponentOf<Rockfall> {
public:
    static constexpr int DAMAGE = 20;

    float speed = 1.0f;
    float width = 32.0f;
    float height = 32.0f;
    bool IsParent = false;

    // What a level script does once the level is ready: the parent bands start falling.
    static void StartBands(platform::Engine& engine);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace rv
