// From start-up into a level the way a player goes: the loading scene (offline), the start
// screen, the level selection and Level1 in the play mode chosen there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "net/DeviceToken.h"
#include "platform/core/Engine.h"
#include "profile/PlayerData.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

// Error lines other than the failed login, which is expected offline.
std::string UnexpectedErrors(const std::string& log) {
    std::istringstream in(log);
    std::string line, found;
    while (std::getline(in, line))
        if (line.find("[error]") != std::string::npos && line.find("PostLogin error:") == std::string::npos)
            found += line + "\n";
    return found;
}

class StartUpFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
        settings_ = OfflineSettings(dir.Path());
    }

    std::string Play(const std::string& name, const nlohmann::json& steps, int frames) {
        const auto script = dir.Path() / (name + ".json");
        std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump();
        const auto log = dir.Path() / (name + ".log");
        EXPECT_EQ(
            RunGame("--headless --frames " + std::to_string(frames) + " --settings " + settings_.string() +
                        " --data-dir " + (dir.Path() / name).string() + " --input " + script.string(),
                    log),
            0)
            << ReadText(log);
        return ReadText(log);
    }

    // A profile on this device in which Level1 was finished once, so its Survive button shows.
    void StoreProfileWithLevel1Played(const std::string& name) {
        platform::EngineConfig config;
        config.dataDir = dir.Path() / name;
        config.settingsFile = settings_;
        platform::Engine engine(config);
        PlayerData& profile = PlayerData::Instance();
        profile.LoadFromCache(DeviceToken::Get());
        ASSERT_NE(profile.player.levels.Find("Level1"), nullptr);
        profile.player.levels.Find("Level1")->playedTimes = 1;
        profile.Save();
        engine.ClosePrefs();
    }

    ScratchDir dir;
    std::filesystem::path settings_;
};

TEST_F(StartUpFlowTest, OfflineStartLeadsThroughTheMenusIntoLevel1InTheChosenMode) {
    struct Case {
        const char* button;
        bool survive;
    };
    for (const Case& c : {Case{"Level1", false}, Case{"Level1Survive", true}}) {
        if (c.survive)
            StoreProfileWithLevel1Played(c.button);
        // Story opens the level's intro scene first, confirmed at frame 100; Survive goes
        // straight into the level. The level's tutorial closes once its intro has gone.
        nlohmann::json steps = {
            {{"frame", 30}, {"click", "Play"}},
            {{"frame", 60}, {"click", c.button}},
            {{"frame", 100}, {"click", "Confirm"}},
        };
        if (!c.survive)
            steps.push_back({{"frame", 200}, {"click", "Confirm"}});
        steps.push_back({{"frame", c.survive ? 180 : 280}, {"click", "TutorialClose"}});
        const std::string log = Play(c.button, steps, 300);
        SCOPED_TRACE(c.button);
        EXPECT_EQ(UnexpectedErrors(log), "");
        // The ad seam gets the ID, the log never shows it.
        EXPECT_NE(log.find("AdManager: user ID set"), std::string::npos) << log;
        const size_t initial = log.find("InitialScreen: profile loaded");
        const size_t select = log.find("SelectLevel: 20 level cells");
        const size_t level = log.find("LevelSceneLoader: scenes/Level1.json");
        ASSERT_NE(initial, std::string::npos) << log;
        ASSERT_NE(select, std::string::npos) << log;
        ASSERT_NE(level, std::string::npos) << log;
        EXPECT_LT(initial, select);
        EXPECT_LT(select, level);
        EXPECT_NE(log.find("StartLevel"), std::string::npos) << log;
        // Only Survive sends ravens in as soon as the run starts.
        EXPECT_EQ(log.find("Raven pos x:") != std::string::npos, c.survive) << log;
    }
}

TEST_F(StartUpFlowTest, TheKeyboardAloneLeadsIntoLevel1) {
    nlohmann::json steps = nlohmann::json::array();
    auto key = [&](int frame, const char* name) {
        steps.push_back({{"frame", frame}, {"key", name}, {"down", true}});
        steps.push_back({{"frame", frame + 1}, {"key", name}, {"down", false}});
    };
    // Start screen: the first move focuses Play.
    key(30, "Down");
    key(33, "Return");
    // Level selection: Back, then the strip's left arrow, then Level1's cell.
    key(60, "Right");
    key(63, "Down");
    key(66, "Right");
    key(69, "Return");
    // The intro scene, then the level's own intro once it is ready.
    key(100, "Down");
    key(103, "Return");
    key(250, "Down");
    key(253, "Return");
    // The tutorial that follows: its start button.
    key(340, "Down");
    key(343, "Return");
    const std::string log = Play("keyboard", steps, 400);
    EXPECT_EQ(UnexpectedErrors(log), "");
    const size_t select = log.find("SelectLevel: 20 level cells");
    const size_t level = log.find("LevelSceneLoader: scenes/Level1.json");
    ASSERT_NE(select, std::string::npos) << log;
    ASSERT_NE(level, std::string::npos) << log;
    EXPECT_LT(select, level);
    EXPECT_NE(log.find("StartLevel"), std::string::npos) << log;
}

TEST_F(StartUpFlowTest, LevelSelectionLeadsBackToTheStartScreen) {
    const nlohmann::json steps = {
        {{"frame", 30}, {"click", "Play"}},
        {{"frame", 60}, {"click", "Back"}},
        // A second click while leaving must not load twice.
        {{"frame", 62}, {"click", "Back"}},
    };
    const std::string log = Play("back", steps, 120);
    EXPECT_EQ(UnexpectedErrors(log), "");
    const size_t first = log.find("InitialScreen: profile loaded");
    const size_t again = log.find("InitialScreen: profile loaded", first + 1);
    ASSERT_NE(again, std::string::npos) << log;
    EXPECT_EQ(log.find("InitialScreen: profile loaded", again + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("LevelSceneLoader"), std::string::npos) << log;
}

TEST_F(StartUpFlowTest, TheMenuLoopPlaysOnIntoTheLevelAndTheEffectsSwitchHoldsThere) {
    struct Case {
        const char* name;
        bool muteEffects;
    };
    auto count = [](const std::string& log, const std::string& what) {
        size_t n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++n;
        return n;
    };
    for (const Case& c : {Case{"sound", false}, Case{"silent", true}}) {
        // Story opens the level's intro scene first, confirmed at frame 100.
        nlohmann::json steps = {
            {{"frame", 30}, {"click", "Play"}},
            {{"frame", 60}, {"click", "Level1"}},
            {{"frame", 100}, {"click", "Confirm"}},
            {{"frame", 200}, {"click", "Confirm"}},
        };
        steps.push_back({{"frame", 280}, {"click", "TutorialClose"}});
        if (c.muteEffects)
            steps.insert(steps.begin(), nlohmann::json{{"frame", 20}, {"click", "EffectsOn"}});
        const std::string log = Play(c.name, steps, 330);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnexpectedErrors(log), "");
        // One menu loop from the first scene on, not restarted by the menus; the game loop once
        // the level has started.
        EXPECT_EQ(count(log, "MusicPlayer: playing menu"), 1u) << log;
        const size_t start = log.find("StartLevel");
        const size_t game = log.find("MusicPlayer: playing game");
        ASSERT_NE(start, std::string::npos) << log;
        ASSERT_NE(game, std::string::npos) << log;
        EXPECT_LT(start, game);
        EXPECT_EQ(count(log, "MusicPlayer: effects muted"), c.muteEffects ? 1u : 0u) << log;
        // Effects go quiet while the level prepares and come back once; muted, neither.
        EXPECT_EQ(count(log, "SFX: mute"), c.muteEffects ? 0u : 1u) << log;
        EXPECT_EQ(count(log, "SFX: UNmute"), c.muteEffects ? 0u : 1u) << log;
        if (!c.muteEffects) {
            EXPECT_LT(log.find("SFX: mute"), start);
            EXPECT_GT(log.find("SFX: UNmute"), start);
        }
    }
}

TEST_F(StartUpFlowTest, EscapeGoesBackAndQuitsFromTheStartScreen) {
    const nlohmann::json steps = {
        {{"frame", 30}, {"click", "Play"}},
        {{"frame", 60}, {"key", "Escape"}, {"down", true}},
        {{"frame", 61}, {"key", "Escape"}, {"down", false}},
        {{"frame", 90}, {"key", "Escape"}, {"down", true}},
    };
    const std::string log = Play("escape", steps, 200);
    EXPECT_EQ(UnexpectedErrors(log), "");
    const size_t first = log.find("InitialScreen: profile loaded");
    ASSERT_NE(log.find("InitialScreen: profile loaded", first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("Quit after frame 91"), std::string::npos) << log;
}

}  // namespace
}  // namespace rv::test
