// The demo's creature: steered by the keyboard axes, animated while it moves, bumping with a
// sound and a squash when it runs into something solid.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"

namespace rv::app {

class DemoHero final : public platform::ComponentOf<DemoHero> {
public:
    static constexpr int LAYER = 9;

    void Update() override;
    // Steers the body: its velocity for this step.
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    float speed = 4.0f;
    int bumps = 0;

private:
    platform::Vec2 steer;
};

}  // namespace rv::app
