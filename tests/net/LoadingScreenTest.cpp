// The loading scene against the real server: the permission step, the login, the upload each
// played level gets, the download in which the server's time wins, the "Global" post, one
// save at the end, and the offline path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "http/RawHttpPeer.h"
#include "net/DeviceToken.h"
#include "net/LoadingGame.h"
#include "net/NetFixture.h"
#include "net/ScoreRequest.h"
#include "net/SubmitScoreRequest.h"
#include "platform/core/Log.h"
#include "platform/device/Permissions.h"
#include "profile/PlayerData.h"

namespace rv::test {
namespace {

using platform::Log;

// The bar as each frame of the loading scene leaves it, its last frame too (the scene that
// follows is loaded as that frame ends).
struct ProgressProbe : platform::ComponentOf<ProgressProbe> {
    std::vector<float>* seen = nullptr;
    void LateUpdate() override {
        if (const LoadingGame* game = GetEngine().FindObjectOfType<LoadingGame>())
            seen->push_back(game->Progress());
    }
};

class LoadingScreenTest : public NetTest {
protected:
    // The flag is static and so outlives engines and tests; without the reset a test would depend
    // on the ones before it.
    LoadingScreenTest() { LoadingGame::permissionAsked = false; }

    // Opens the loading scene and runs it until the start screen is up.
    void RunLoading(platform::Engine::SceneBuilder build = [](platform::Scene& s) {
        LoadingGame::BuildScene(s);
    }) {
        E().RegisterScene(LoadingGame::SCENE, [this, build](platform::Scene& s) {
            build(s);
            s.CreateObject("ProgressProbe").AddComponent<ProgressProbe>().seen = &progress;
        });
        E().RegisterScene(LoadingGame::NEXT_SCENE, [](platform::Scene&) {});
        E().activeSceneChanged.Subscribe(
            [this](const std::string&, const std::string& to) { scenes.push_back(to); });
        ASSERT_TRUE(E().LoadScene(LoadingGame::SCENE));
        ASSERT_TRUE(PumpUntil([&] { return E().ActiveScene().Name() == LoadingGame::NEXT_SCENE; }));
    }
    bool Post(const std::string& board, int32_t time) {
        std::optional<bool> done;
        SubmitScoreRequest().PostTimeScore(board, time, [&](bool ok) { done = ok; });
        EXPECT_TRUE(PumpUntil([&] { return done.has_value(); }));
        return done.value_or(false);
    }
    ScoreRequest::Response Scores(const std::string& board) {
        std::optional<std::optional<ScoreRequest::Response>> done;
        ScoreRequest().GetScore(board, [&](auto r) { done = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return done.has_value(); }));
        return done.value_or(std::nullopt).value_or(ScoreRequest::Response{});
    }
    LevelStats& Level(const std::string& id) { return *PlayerData::Instance().player.levels.Find(id); }
    void SetLevel(const std::string& id, bool enabled, int played, float best, int survive) {
        LevelStats& s = Level(id);
        s.enabled = enabled;
        s.playedTimes = played;
        s.bestTime = best;
        s.surviveMaxScore = survive;
    }

    std::vector<std::string> scenes;
    std::vector<float> progress;
};

// Gives server and profile different times, runs the whole loading scene once, then checks the
// log, the bar, the merged profile, the server's boards and the saved file in turn.
TEST_F(LoadingScreenTest, SyncsAPlayedProfileAndOpensTheStartScreen) {
    // What the server holds for this device before the run.
    ASSERT_TRUE(Login());
    // Times are sent in hundredths of a second: 6000 is 60.00 s.
    ASSERT_TRUE(Post("Stage2", 6000));
    ASSERT_TRUE(Post("Stage6", 8000));
    ASSERT_TRUE(Post("Stage7", 9000));
    // The stored profile: what each level should get.
    SetLevel("Level1", true, 2, 61.237f, 500);  // both scores: PostAllScores 6123, 500
    SetLevel("Level2", true, 1, 70.5f, 0);      // time only; the server's 60.00 is better
    SetLevel("Level3", true, 1, 0, 300);        // survive only
    SetLevel("Level4", true, 0, 50, 0);         // never played: not uploaded
    SetLevel("Level5", false, 3, 40, 0);        // shut: not uploaded
    SetLevel("Level7", true, 1, 85, 2000000);   // refused by the server (survive too high)
    // Saved and restarted so that the loading scene has to work from the stored profile and not
    // from what is still in memory.
    PlayerData::Instance().Save();
    Restart();
    std::string adUserId;
    Log::Instance().Clear();

    RunLoading([&](platform::Scene& scene) {
        scene.CreateObject("LoadingGame").AddComponent<LoadingGame>().setAdUserId =
            [&](const std::string& id) { adUserId = id; };
    });
    EXPECT_EQ(scenes, (std::vector<std::string>{LoadingGame::SCENE, LoadingGame::NEXT_SCENE}));
    EXPECT_EQ(adUserId, DeviceToken::Get());
    // Levels 1, 2, 3 and 7 are open and have been played. Level 4 has no plays and Level 5 is
    // shut, which leaves four uploads.
    EXPECT_EQ(Log::Instance().Count("PostScores: "), 4u);
    EXPECT_TRUE(Log::Instance().Contains("PostScores: 4 / 4"));
    EXPECT_EQ(Log::Instance().Count("GetScores: "), 20u);
    EXPECT_TRUE(Log::Instance().Contains("GetScores: 20 / 20"));
    EXPECT_EQ(Log::Instance().Count("GetScore leaderboard_id: Stage"), 20u);
    for (const char* board : {"Stage2-1", "Stage10-1", "Stage12"})
        EXPECT_EQ(Log::Instance().Count("GetScore leaderboard_id: " + std::string(board)), 1u) << board;
    // This is Level 7. A refused upload still counts as finished, otherwise the count above would
    // stop at 3 / 4 and the screen would never open.
    EXPECT_EQ(Log::Instance().Count("PostScore error: HTTP status 400"), 1u);

    // Saved once by the login and once at the end, after every download.
    const auto lines = Log::Instance().Lines();
    std::vector<size_t> saves;
    size_t lastDownload = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "Saving the player profile")
            saves.push_back(i);
        if (lines[i].rfind("GetScores: ", 0) == 0)
            lastDownload = i;
    }
    ASSERT_EQ(saves.size(), 2u);
    // Saving any earlier would lose times that were still being downloaded.
    EXPECT_GT(saves[1], lastDownload);

    // The bar filled in thirds and reached 1 only at the end.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
    // Every value but the last must stay below 1, so a bar that fills too early fails here even
    // though it never runs backwards.
    for (size_t i = 0; i + 1 < progress.size(); ++i)
        EXPECT_LT(progress[i], 1.0f);

    // The server's time won where it was better or the local one was missing; a local time
    // whose upload failed stays.
    EXPECT_FLOAT_EQ(Level("Level1").bestTime, 61.23f);
    // The local 70.5 s gives way to the server's 6000, which is 60.00 s.
    EXPECT_FLOAT_EQ(Level("Level2").bestTime, 60.0f);
    EXPECT_FLOAT_EQ(Level("Level3").bestTime, 0.0f);
    EXPECT_FLOAT_EQ(Level("Level4").bestTime, 50.0f);
    // There was no local time, so the server's 8000 is taken over as 80.0 s. The number of plays
    // stays 0, as checked below.
    EXPECT_FLOAT_EQ(Level("Level6").bestTime, 80.0f);
    // The server holds 90.00 s from before, and the better local 85 s must survive although its
    // upload was refused.
    EXPECT_FLOAT_EQ(Level("Level7").bestTime, 85.0f);
    EXPECT_EQ(Level("Level6").playedTimes, 0);

    // The start screen does not wait for the "Global" post, so its result has to be waited for
    // separately.
    ASSERT_TRUE(
        PumpUntil([&] { return Log::Instance().Contains("SubmitScore to Global leaderboard completed: "); }));
    EXPECT_TRUE(Log::Instance().Contains("SubmitScore to Global leaderboard completed: True"));
    // The best time of all levels is Level 5's 40 s, sent as 4000. Level 3 has no time, and its 0
    // must not count as the best.
    EXPECT_EQ(Scores("Global").time_score, 4000) << "Level5's 40 s counts though it is shut";
    const auto stage1 = Scores("Stage1");
    // 61.237 s becomes 6123: the rest is cut off, not rounded up to 6124.
    EXPECT_EQ(stage1.time_score, 6123);
    EXPECT_EQ(stage1.survive_score, 500);
    // The upload of 70.5 s did not replace the better time that the server already had.
    EXPECT_EQ(Scores("Stage2").time_score, 6000);
    EXPECT_EQ(Scores("Stage3").survive_score, 300);
    EXPECT_EQ(Scores("Stage4").time_score, 0);
    EXPECT_EQ(Scores("Stage5").time_score, 0);
    // The refused upload left nothing behind, not even its survive score.
    EXPECT_EQ(Scores("Stage7").survive_score, 0);

    // What was saved is what the next start reads.
    Restart();
    // The cache is loaded under the device's token, the same identity as before the restart.
    PlayerData::Instance().LoadFromCache(DeviceToken::Get());
    EXPECT_FLOAT_EQ(Level("Level2").bestTime, 60.0f);
    EXPECT_FLOAT_EQ(Level("Level6").bestTime, 80.0f);
}

// With no level played there is nothing to upload, but all 20 boards are still asked for.
TEST_F(LoadingScreenTest, AFreshInstallDownloadsEveryLevelAndPostsNoGlobalTime) {
    RunLoading();
    EXPECT_EQ(Log::Instance().Count("PostScores: "), 0u);
    EXPECT_EQ(Log::Instance().Count("GetScores: "), 20u);
    // Gives a wrongly sent "Global" post some frames to show up before its absence is checked.
    Frames(10);
    EXPECT_FALSE(Log::Instance().Contains("SubmitScore to Global"));
    // One save comes from the login and one from the end of the loading, as with a played profile.
    EXPECT_EQ(Log::Instance().Count("Saving the player profile"), 2u);
    EXPECT_TRUE(PlayerData::Instance().AccessToken().has_value());
}

// The login comes first so that a profile is stored for this device; only then is the client
// pointed at a port that refuses it.
TEST_F(LoadingScreenTest, WithoutAServerTheCachedProfileOpensTheStartScreenAtOnce) {
    ASSERT_TRUE(Login());
    SetLevel("Level1", true, 2, 61.237f, 500);
    PlayerData::Instance().Save();
    Restart();
    PointAt("https://127.0.0.1:" + std::to_string(RawHttpPeer::ClosedPort()));
    Log::Instance().Clear();
    RunLoading();
    EXPECT_TRUE(Log::Instance().Contains("PostLogin error: "));
    EXPECT_FALSE(Log::Instance().Contains("PostScores: "));
    // The shorter text also covers "GetScores", so neither a single download nor their progress
    // may appear.
    EXPECT_FALSE(Log::Instance().Contains("GetScore"));
    EXPECT_TRUE(PlayerData::Instance().IsOffline());
    // Still 61.237 and not 61.23: without a server the time never makes the trip through
    // hundredths.
    EXPECT_FLOAT_EQ(Level("Level1").bestTime, 61.237f);
    EXPECT_EQ(Client().InFlight(), 0u);
}

// Both kinds of refusal must lead to one reload of the scene and then to a normal start, not to an
// endless round of questions.
TEST_F(LoadingScreenTest, ADeniedPermissionReloadsTheSceneOnceAndThenLoads) {
    using Answer = platform::Permissions::Answer;
    for (const Answer answer : {Answer::denied, Answer::deniedAndDontAskAgain}) {
        // A new engine for each answer. On the old one the handler subscribed by RunLoading would
        // still be there and record every scene twice.
        Restart();
        LoadingGame::permissionAsked = false;
        scenes.clear();
        Log::Instance().Clear();
        // Must follow the restart, since the simulated answer belongs to the engine's own
        // Permissions.
        platform::Permissions::Of(E()).Simulate(LoadingGame::STORAGE_PERMISSION, answer);
        RunLoading();
        EXPECT_EQ(scenes, (std::vector<std::string>{LoadingGame::SCENE, LoadingGame::SCENE,
                                                    LoadingGame::NEXT_SCENE}));
        // Though the scene is loaded twice, the login starts only once.
        EXPECT_EQ(Log::Instance().Count("PostLogin - start"), 1u);
        EXPECT_TRUE(Log::Instance().Contains(answer == Answer::denied
                                                 ? "android.permission.READ_EXTERNAL_STORAGE "
                                                   "PermissionCallbacks_PermissionDenied"
                                                 : "android.permission.READ_EXTERNAL_STORAGE "
                                                   "PermissionDeniedAndDontAskAgain"));
    }
}

}  // namespace
}  // namespace rv::test
