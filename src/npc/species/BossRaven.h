// Drives the RavenNPC on its own object through a swoop cycle: away off the map, down onto
// the player, walking and fighting, back up, and away again.
#pragma once

#include <array>
#include <map>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace rv {

class RavenNPC;

class BossRaven : public platform::ComponentOf<BossRaven> {
public:
    enum class State { flight = 0, down = 1, walk = 2, up = 3 };

    // Where the raven waits while it is away: outside every map.
    static constexpr platform::Vec3 FLIGHT_POSITION{255.0f, 255.0f, 0.0f};
    static constexpr float DOWN_TIME = 3.75f;
    static constexpr float UP_TIME = 1.583f;
    // Whole seconds, both ends included.
    static constexpr int FLIGHT_TIME_MIN = 10;
    static constexpr int FLIGHT_TIME_MAX = 14;
    static constexpr int WALK_TIME_MIN = 5;
    static constexpr int WALK_TIME_MAX = 9;
    // A player at this level or above is too big to be landed on.
    static constexpr int LAND_ON_PLAYER_BELOW_LEVEL = 5;

    static const char* Name(State state);

    State CurrentState() const { return stateOrder[static_cast<size_t>(stateIndex)]; }
    float TimeInState(State state) const;
    float StateTimeLimit(State state) const;

    // Draws new durations for the whole cycle.
    void UpdateStateTimeLimits();
    // Leaves the current state for the next one in the cycle.
    void SetNextState();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    RavenNPC* Raven() const;
    // Out of play: no body contact, no movement, no marker.
    void Hide(RavenNPC& raven);
    void PlaceOverThePlayer(RavenNPC& raven);
    void PlaceAt(RavenNPC& raven, platform::Vec3 position);
    void FireTrigger(const char* trigger);

    static constexpr std::array<State, 4> stateOrder{State::flight, State::down, State::walk, State::up};
    int stateIndex = 0;
    std::map<State, float> timeInState{
        {State::flight, 0.0f}, {State::down, 0.0f}, {State::walk, 0.0f}, {State::up, 0.0f}};
    std::map<State, float> stateTimeLimits;
};

}  // namespace rv
