// The shockwave: the creature stops and eats everything eatable around it, throws the rest to
// the edge of the circle, holding them still meanwhile, and eats once more halfway through.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "player/PlayerAbility.h"

namespace rv {

class PlayerAbility1211 : public platform::ComponentOf<PlayerAbility1211, PlayerAbility> {
public:
    static constexpr float ANIMATION_LENGTH = 0.6333333f;
    static constexpr float RADIUS_PER_SCALE = 4.6f;

    bool HasAction() const override { return true; }
    void RemapReferences(const platform::CloneMap& map) override;
    float Radius() const { return radius; }
    // The creatures being thrown, each with where it lands.
    const std::vector<std::pair<platform::Handle<NPC>, platform::Vec2>>& Targets() const { return targets; }

    // Scene data: the visual shown while the shockwave runs.
    platform::Handle<platform::GameObject> head;

protected:
    void StartAction() override;
    void FinishAction() override;
    void DoingAction(float time) override;

private:
    platform::Routine SecondBite();
    // Eats what the player can eat inside the circle; `throwTheRest` collects the others.
    void Bite(bool throwTheRest);
    void StopBody();

    float radius = 0.0f;
    float animationTime = 0.0f;
    std::vector<std::pair<platform::Handle<NPC>, platform::Vec2>> targets;
};

}  // namespace rv
