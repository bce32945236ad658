// What the player reads of the level it belongs to and the run flags it writes. The level
// script implements it; the player finds it on its parent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/PlayMode.h"

namespace rv {

namespace platform {
class Material;
}
class IProgressBar;
class Player;

class PlayerLevel {
public:
    virtual ~PlayerLevel() = default;

    virtual std::string LevelID() const = 0;
    virtual PlayMode playMode() const = 0;
    // Six ascending thresholds starting at 0, before the score factor.
    virtual std::vector<int32_t> LevelScore() const = 0;
    // Story: the last threshold times the score factor; Survive: never capped.
    virtual int32_t MaxScore() const = 0;
    // Put on the map tiles the player walks behind; null: the player loads the default one.
    virtual std::shared_ptr<platform::Material> FadedObstacleMaterial() const = 0;
    // The level's score bar, or null.
    virtual IProgressBar* ScoreBar() const = 0;

    // The first player that joins becomes the level's player.
    virtual void JoinedBy(Player& player) = 0;
    // Story: after every score change.
    virtual void SetMaxScoreReached(bool reached) = 0;
    // Survive: a boss has hit the player; the run ends.
    virtual void PlayerKilledInSurviveMode() = 0;
};

}  // namespace rv
