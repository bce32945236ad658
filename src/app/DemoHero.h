// The demo's creature: steered by the keyboard axes, animated while it moves, bumping with a
// sound and a squash when it runs into something solid.
#pragma once

#include "platform/core/Component.h"

namespace rv::app {

class DemoHero final : public platform::ComponentOf<DemoHero> {
public:
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    float speed = 4.0f;
    int bumps = 0;
};

}  // namespace rv::app
