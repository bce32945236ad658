// One wave of the freezing arc: a grey arc that grows out from where it was cast for a quarter
// of a second. Halfway it freezes the creatures inside its sector (a full circle for openings
// of 180 degrees or more), those the player can eat for one time, those too large for another.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

class Player;

class ArcAreaScale : public platform::ComponentOf<ArcAreaScale> {
public:
    static constexpr int SEGMENTS = 100;
    static constexpr float COLOR = 0.435f;
    static constexpr float OPACITY = 0.7f;
    static constexpr float TIME = 0.25f;
    static constexpr int DRAW_LAYER = 6;
    static constexpr int DRAW_ORDER = 32000;
    static constexpr float DISTANCE_PER_SCALE = 15.0f;

    void Start() override;
    void Update() override;

    // The player's scale and what follows from it.
    float Scale() const;
    float Radius() const { return Scale(); }
    float Width() const { return 2.0f * Scale(); }
    float Distance() const { return DISTANCE_PER_SCALE * Scale(); }
    // The sector in world coordinates (centre first), or none for a full circle.
    const std::optional<std::vector<platform::Vec2>>& Area() const { return area; }
    bool Freezed() const { return freezed; }
    float TimeSpent() const { return timeSpent; }

    platform::Handle<Player> player;
    // Scene data.
    float freezeTimeRegular = 0.0f;
    float freezeTimeBigger = 0.0f;
    float angle = 0.0f;

private:
    void FreezeCreatures();
    std::optional<std::vector<platform::Vec2>> BuildArea() const;

    float timeSpent = 0.0f;
    bool freezed = false;
    std::optional<std::vector<platform::Vec2>> area;
};

}  // namespace rv
