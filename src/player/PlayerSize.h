// The player's size step: which of the level's thresholds its score has passed, moved by size
// effects unless that would leave the table; the scale and speed of each step; and the tile
// layers faded behind a player of a given level.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rv {

namespace platform {
class Engine;
class Material;
}  // namespace platform

class PlayerSize {
public:
    // Per size step.
    static constexpr std::array<float, 6> sizeScale{1.0f, 1.6f, 2.2f, 2.8f, 3.4f, 4.0f};
    static constexpr std::array<float, 6> sizeSpeed{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    static constexpr float speedMultiplier = 2.0f;
    static constexpr float scaleMultiplier = 0.25f;

    // The last threshold `score` has reached, before the final one (the maximum); thresholds
    // are before `factor`.
    static int RegularStep(int32_t score, const std::vector<int32_t>& thresholds, int32_t factor);
    // `moved` (the regular step under the size effects), unless it leaves a table of `count`
    // thresholds, below the first step as beyond the last.
    static int Step(int regular, int moved, int count);
    // The local scale of a step.
    static float Scale(int step);
    // Units per second of a step, before points, ability and effects.
    static float Speed(int step);
    // Gives every tile layer of the scene `faded` or a plain material by the player's level:
    // the layers below it, those whose "fade out" level it has passed and those locked to
    // levels it is outside of are faded.
    static void UpdateTileMaterials(platform::Engine& engine, int level,
                                    const std::shared_ptr<platform::Material>& faded);
};

}  // namespace rv
