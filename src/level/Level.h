// The script that runs one level scene; one concrete subclass per level. This holds what the
// map view, the player and the creatures talk to: the score thresholds, the flags the player
// writes and the creature line-up. The run itself (readiness, clock, endings) builds on it.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "level/PlayMode.h"
#include "npc/NPCInfo.h"
#include "npc/NPCLevel.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

namespace platform {
class Material;
}
class GridView;
class NPC;
class Player;

class Level : public platform::Component, public NPCLevel {
public:
    // Every threshold and every creature reward is multiplied by it before it reaches the score.
    static constexpr int32_t ScoreMutiplier = 10;
    // Survive mode pays one free point per this much score, at most SurviveScoreLimit times.
    static constexpr int32_t SurviveScoreValue = 200;
    static constexpr int32_t SurviveScoreLimit = 15;
    static constexpr int32_t SURVIVE_MAX_SCORE = std::numeric_limits<int32_t>::max();

    // The level's identifier ("Level1", "Level2-1", ...).
    virtual std::string LevelID() const = 0;
    // The free-roaming line-up; the same array on every call. Empty unless a level has one.
    virtual const std::vector<NPCInfo>& NPCs() const;
    // Six ascending thresholds starting at 0, in units of ScoreMutiplier; size step i begins
    // at threshold i and the last one is the Story maximum.
    virtual std::vector<int32_t> LevelScore() const;
    // Story: the last threshold; Survive: never capped.
    virtual int32_t MaxScore() const;
    // Called once by the map view when both walkability grids are filled.
    virtual void OnGridViewReady();
    // The levels a Story win enables.
    virtual std::vector<std::string> NextLevelsIDs() const { return {}; }
    // This level's leaderboard; every result also goes to GlobalLeaderboardID.
    virtual std::string LeaderboardID() const { return ""; }
    // Stores what the level selection highlights after the first win; the base stores nothing
    // to highlight.
    virtual void SetLevelCompletedFirstTime();
    static constexpr const char* GlobalLeaderboardID = "Global";

    // NPCLevel
    PlayMode playMode() const override { return mode; }
    NPCPlayer* GetPlayer() const override;
    // Asks the grid spawner of the creature's species for a new path from where it stands.
    // Until the spawners exist a request simply gets no answer.
    void FindNewPathFor(NPC& aNPC, PathCallback callback) override;
    void FindNewPathFor(NPC& aNPC, platform::Vec2 endPoint, PathCallback callback) override;
    // From the map view; zero until it has read the map.
    platform::Vec2 MapSize() const override;
    std::shared_ptr<platform::Material> FadedObstacleMaterial() const override {
        return fadedObstacleMaterial;
    }
    void SetPlayMode(PlayMode value) { mode = value; }

    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Story only: written by the player after every score change.
    bool isMaxScoreReached = false;
    // Latched the first frame isMaxScoreReached is seen; the Story win trigger of most levels.
    bool maxScoreHasBeenReachedOnce = false;
    // Set by the player when a boss hits it in Survive mode; the run ends.
    bool playerKilledInSurviveMode = false;

    platform::Handle<GridView> gridView;
    // Handed by the map import to map zones and traps.
    platform::Handle<platform::GameObject> trap;
    // Applied by the player to map tiles it may walk behind.
    std::shared_ptr<platform::Material> fadedObstacleMaterial;
    platform::Handle<Player> player;

protected:
    // Builds the line-up on first use; every later call returns the same array, which the
    // creature look-ups compare against.
    const std::vector<NPCInfo>& LineUp(std::initializer_list<NPCInfo> entries) const;

private:
    PlayMode mode = PlayMode::Story;
    // A copy of a level builds its own line-up from its own templates.
    struct LineUpCache {
        LineUpCache() = default;
        LineUpCache(const LineUpCache&) {}
        LineUpCache& operator=(const LineUpCache&) {
            entries.clear();
            built = false;
            return *this;
        }
        std::vector<NPCInfo> entries;
        bool built = false;
    };
    mutable LineUpCache lineUp;
};

}  // namespace rv
