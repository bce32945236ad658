// The script that runs one level scene. Its constants come from the level's row of the level
// table; a level with a script of its own derives from it. It keeps the loading screen up
// until the grids are built and the first creatures' paths computed, shows the play mode's
// tutorial, starts the spawners, counts the run clock, ends the run and records a Story win
// in the profile. It also holds what the map view, the player and the creatures talk to: the
// score thresholds, the flags the player writes and the creature line-up.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fx/MusicLevel.h"
#include "level/FreshOnCopy.h"
#include "level/PlayMode.h"
#include "level/Scoring.h"
#include "map/MapLevel.h"
#include "map/PathSpawner.h"
#include "map/Spawner.h"
#include "npc/NPCInfo.h"
#include "npc/NPCLevel.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec2.h"
#include "player/PlayerLevel.h"
#include "ui/IPauseHost.h"

namespace rv {

namespace platform {
class Animator;
class Button;
class Material;
class Text;
class Toggle;
}  // namespace platform
class GridView;
class IntroCanvas;
class Tutorial;
class NPC;
class Player;
struct LevelRow;

class Level : public platform::ComponentOf<Level>,
              public NPCLevel,
              public MapLevel,
              public PlayerLevel,
              public MusicLevel,
              public IPauseHost {
public:
    // A level without a row has no identifier, line-up or next levels until a subclass says.
    Level() = default;
    explicit Level(const LevelRow* row) : row(row) {}

    static constexpr int32_t ScoreMutiplier = Scoring::ScoreMutiplier;
    static constexpr int32_t SurviveScoreValue = Scoring::SurviveScoreValue;
    static constexpr int32_t SurviveScoreLimit = Scoring::SurviveScoreLimit;
    static constexpr int32_t SURVIVE_MAX_SCORE = std::numeric_limits<int32_t>::max();
    // A Survive run ends once more than this many seconds are counted.
    static constexpr float SURVIVE_TIME_LIMIT = 300.0f;
    static constexpr float CLICK_DELAY = 0.2f;
    static constexpr const char* LAST_PLAYED_LEVEL_KEY = "LastPlayedLevelID";
    static constexpr const char* BEST_TIME_TAG = "BestTime";
    static constexpr const char* NEXT_SCENE = "SelectLevel";
    // The win panel's wording per play mode.
    static constexpr const char* STORY_TITLE_KEY = "LEVEL_COMPLETE";
    static constexpr const char* SURVIVE_TITLE_KEY = "RUN_OVER";
    static constexpr const char* STORY_BEST_KEY = "BEST_TIME";
    static constexpr const char* SURVIVE_BEST_KEY = "BEST_SCORE";
    static constexpr const char* RUN_SCORE_KEY = "RUN_SCORE";

    // The level's table row, or null.
    const LevelRow* Row() const { return row; }
    // Paused only while the run is under way.
    bool CanPause() const override;
    LevelStart StartOver() const override;

    // The level's identifier ("Level1", "Level2-1", ...).
    std::string LevelID() const override;
    // The row's line-up with the scene's templates; the same array on every call. A template the
    // scene does not hold leaves its entry empty.
    virtual const std::vector<NPCInfo>& NPCs() const;
    // The creature template of that name under the level, or an empty handle.
    platform::Handle<platform::GameObject> Template(const std::string& name) const;
    // Names a template; the line-up and the level's script find it by that name.
    void SetTemplate(const std::string& name, platform::Handle<platform::GameObject> object);
    // Six ascending thresholds starting at 0, in units of ScoreMutiplier; size step i begins
    // at threshold i and the last one is the Story maximum.
    std::vector<int32_t> LevelScore() const override;
    // Story: the last threshold; Survive: never capped.
    int32_t MaxScore() const override;
    // Called once by the map view when both walkability grids are filled.
    void OnGridViewReady() override;
    // The levels a Story win enables.
    virtual std::vector<std::string> NextLevelsIDs() const;
    // This level's leaderboard; every result also goes to GlobalLeaderboardID.
    virtual std::string LeaderboardID() const;
    // Stores what the level selection highlights after the first win; without a row, nothing
    // to highlight.
    virtual void SetLevelCompletedFirstTime();
    static constexpr const char* GlobalLeaderboardID = "Global";

    // Starts the run: creates the pre-computed creatures, enables the spawners, shows the HUD
    // and calls OnReady(). Overrides call the base.
    virtual void StartLevel();
    // The continue button's routine: back to the level selection.
    virtual platform::Routine NextLevel();
    // Story only: the profile holds this level and it has been won at most once.
    virtual bool IsLevelCompletedFirstTime() const;
    // Called once when the run starts. Overrides call the base first.
    virtual void OnReady();

    bool IsReady() const override { return isReady; }
    // The tutorial of the current play mode, or null.
    Tutorial* TutorialScreen() const;
    // Ends the run: win screen, HUD hidden, time stopped, the result posted.
    void ShowWinScreen();
    // True once the run has ended (the win screen is up).
    bool WinScreenShown() const;
    // Records a Story win in the profile.
    void UpdateLevelData(const std::string& thisLevelID, const std::vector<std::string>& nextLevelsIDs);
    // Opens the current character's successors and saves.
    void UnlockCharacters();
    void ChangeDebugMode(bool value);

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

    // PlayerLevel
    IProgressBar* ScoreBar() const override;
    void JoinedBy(Player& joined) override;
    void SetMaxScoreReached(bool reached) override { isMaxScoreReached = reached; }
    void PlayerKilledInSurviveMode() override { playerKilledInSurviveMode = true; }
    void SetPlayMode(PlayMode value) { mode = value; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // The scene the continue button loads.
    virtual std::string NextScene() const { return NEXT_SCENE; }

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

    // Scene references: none owned, any may be absent.
    platform::Handle<platform::Toggle> debugMode;
    platform::Handle<IntroCanvas> loadingScreen;
    // On the intro panel: the level's goal, worded for the play mode once it is known.
    platform::Handle<platform::Text> introGoal;
    platform::Handle<Tutorial> storyTutorial;
    platform::Handle<Tutorial> surviveTutorial;
    // The in-level HUD's root.
    platform::Handle<platform::GameObject> userInterface;
    platform::Handle<platform::Text> timeCounter;
    platform::Handle<platform::GameObject> winScreen;
    platform::Handle<platform::Button> nextLevel;
    // On the win panel: its title and the label over the best result, worded by play mode,
    // and this Survive run's score (hidden in Story).
    platform::Handle<platform::Text> winTitle;
    platform::Handle<platform::Text> bestLabel;
    platform::Handle<platform::Text> runScore;
    // The score bar's pulse ("Pulsate" while the maximum score is held): handed over by the
    // scene, or found on the parent of the level's progress bar's last segment.
    platform::Handle<platform::Animator> progressPulse;

    // Run state.
    FreshOnCopy<std::vector<PathSpawner>> pathSpawners;
    FreshOnCopy<std::unique_ptr<Spawner>> smallGridSpawner;
    FreshOnCopy<std::unique_ptr<Spawner>> largeGridSpawner;
    // Outstanding path pre-computations; a level that pre-computes nothing sets it to 0, and
    // -1 means they were all delivered and handled.
    int32_t spawnerPreCacheJobs = 2;
    struct PreCachedPath {
        platform::Handle<platform::GameObject> npcTemplate;
        std::vector<platform::Vec2> path;
    };
    std::vector<PreCachedPath> preCachedPaths;
    // Seconds counted while the run is ready.
    float timeSpent = 0.0f;

private:
    void RequestPath(NPC& aNPC, std::optional<platform::Vec2> endPoint, const PathCallback& callback);
    void ReadLevelStart();
    void OnPreCacheDone();
    void OnLoadingScreenClosed();
    void CreatePreCachedNPCs();
    void UpdateStoryClock(float deltaTime);
    void UpdateSurviveClock(float deltaTime);

    PlayMode mode = PlayMode::Story;
    bool isReady = false;
    bool levelStarted = false;
    bool finished = false;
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
    const LevelRow* row = nullptr;
    std::map<std::string, platform::Handle<platform::GameObject>> templates;
};

}  // namespace rv
