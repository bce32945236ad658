// From start-up into a level the way a player goes: the loading scene (offline), the start
// screen, the level selection and Level1 in the play mode chosen there.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "http/RawHttpPeer.h"
#include "net/DeviceToken.h"
#include "platform/core/Engine.h"
#include "profile/PlayerData.h"
#include "support/TestEngine.h"
#include "ui/IntroCanvas.h"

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
        // The character selection comes between; Story opens the level's intro scene first,
        // confirmed at frame 140; Survive goes straight into the level. The level's tutorial
        // closes once its intro has gone.
        nlohmann::json steps = {
            {{"frame", 30}, {"click", "Play"}},
            {{"frame", 60}, {"click", c.button}},
            {{"frame", 100}, {"click", "Character1"}},
            {{"frame", 140}, {"click", "Confirm"}},
        };
        if (!c.survive)
            steps.push_back({{"frame", 240}, {"click", "Confirm"}});
        // Paying the energy cost shows the bar drop for half a second before the intro closes.
        steps.push_back({{"frame", c.survive ? 260 : 360}, {"click", "TutorialClose"}});
        const std::string log = Play(c.button, steps, 460);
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
    // The character selection: Back, the strip's left arrow, then the first cell.
    key(100, "Right");
    key(103, "Down");
    key(106, "Right");
    key(109, "Return");
    // The intro scene, then the level's own intro once it is ready.
    key(140, "Down");
    key(143, "Return");
    key(290, "Down");
    key(293, "Return");
    // The tutorial that follows: its start button.
    key(410, "Down");
    key(413, "Return");
    const std::string log = Play("keyboard", steps, 520);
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
        // The character, then the level's intro scene, confirmed at frame 140.
        nlohmann::json steps = {
            {{"frame", 30}, {"click", "Play"}},        {{"frame", 60}, {"click", "Level1"}},
            {{"frame", 100}, {"click", "Character1"}}, {{"frame", 140}, {"click", "Confirm"}},
            {{"frame", 240}, {"click", "Confirm"}},
        };
        // The intro's energy payment and close, then the level's tutorial.
        steps.push_back({{"frame", 370}, {"click", "TutorialClose"}});
        if (c.muteEffects)
            steps.insert(steps.begin(), nlohmann::json{{"frame", 20}, {"click", "EffectsOn"}});
        const std::string log = Play(c.name, steps, 480);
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

namespace rv::test {
namespace {

// The Story win of Level1 recorded with `--scene Level1`, as it plays after the menus: its
// frames count from the level's scene, as in the run it was made in. The menus start the game
// with an energy manager, so the intro pays before it closes: what follows the paying confirm
// comes that much later. Its own picture and end belong to the lone run; the final tutorial's
// pages show only on the first win of an install.
nlohmann::json RecordedLevel1Win(bool finalTutorial, int paidFrames) {
    std::ifstream in(std::filesystem::path(RAVENOUS_TEST_DATA) / "level1_win.json");
    const nlohmann::json recorded = nlohmann::json::parse(in);
    int paidAt = -1;
    for (const nlohmann::json& step : recorded["steps"])
        if (step.value("click", nlohmann::json()) == "Confirm")
            paidAt = step["frame"].get<int>();
    nlohmann::json steps = nlohmann::json::array();
    for (nlohmann::json step : recorded["steps"]) {
        if (step.contains("screenshot") || step.contains("quit"))
            continue;
        const nlohmann::json click = step.value("click", nlohmann::json());
        if (!finalTutorial && (click == "Continue1" || click == "Continue2"))
            continue;
        if (step["frame"].get<int>() > paidAt)
            step["frame"] = step["frame"].get<int>() + paidFrames;
        steps.push_back(step);
    }
    return steps;
}

// The frame of the first step clicking `name`.
int ClickFrame(const nlohmann::json& steps, const char* name) {
    for (const nlohmann::json& step : steps)
        if (step.value("click", nlohmann::json()) == name)
            return step["frame"].get<int>();
    ADD_FAILURE() << "no click on " << name;
    return 0;
}

// The whole way from start-up through a Story win of Level1 and back to the level selection,
// twice round, each step waiting for its screen, so the same script passes however long the
// start-up takes; run twice, it repeats.
TEST_F(StartUpFlowTest, TheWholeFlowWalksThroughEveryScreenAndRepeats) {
    // The intro waits this long after paying before it closes.
    const int paidFrames = static_cast<int>(std::lround(IntroCanvas::PAID_DELAY * 60.0f));
    std::vector<std::string> pictures;
    // A picture of every screen, once it is up.
    auto shot = [&](const std::string& name, int frame = 9) {
        pictures.push_back(name);
        return nlohmann::json{{"frame", frame}, {"screenshot", (dir.Path() / (name + ".png")).string()}};
    };
    nlohmann::json steps = {
        {{"frame", 0}, {"waitFor", "Play"}},
        shot("start"),
        {{"frame", 10}, {"click", "Play"}},
    };
    for (int round = 1; round <= 2; ++round) {
        const std::string again = round == 1 ? "" : "_again";
        const nlohmann::json menus = {
            {{"frame", 11}, {"waitFor", "Level1"}},  shot("select_level" + again),
            {{"frame", 10}, {"click", "Level1"}},    {{"frame", 11}, {"waitFor", "Character1"}},
            shot("select_character" + again),        {{"frame", 10}, {"click", "Character1"}},
            {{"frame", 11}, {"waitFor", "Confirm"}}, shot("level1_intro" + again),
            {{"frame", 10}, {"click", "Confirm"}},   {{"frame", 11}, {"waitForScene", "Level1"}},
        };
        steps.insert(steps.end(), menus.begin(), menus.end());
        // The final tutorial's two pages come over the first win only.
        const nlohmann::json win = RecordedLevel1Win(round == 1, paidFrames);
        steps.insert(steps.end(), win.begin(), win.end());
        const int tutorialClose = ClickFrame(win, "TutorialClose");
        steps.push_back(shot("level1_ready" + again, ClickFrame(win, "Confirm") - 1));
        steps.push_back(shot("level1_tutorial" + again, tutorialClose - 1));
        steps.push_back(shot("level1_play" + again, tutorialClose + 60));
        if (round == 1) {
            steps.push_back(shot("level1_final_tutorial", ClickFrame(win, "Continue1") - 1));
            steps.push_back(shot("level1_final_tutorial_2", ClickFrame(win, "Continue2") - 1));
        }
        const nlohmann::json back = {
            // Straight on: the win screen is up by the end of the recording.
            {{"frame", win.back()["frame"].get<int>() + 1}, {"waitFor", "Continue"}},
            shot("level1_win" + again),
            // The recording may end with the stick pushed; the pointer is lifted to click.
            {{"frame", 8}, {"joystick", {0, 0}}},
            {{"frame", 10}, {"click", "Continue"}},
        };
        steps.insert(steps.end(), back.begin(), back.end());
    }
    const nlohmann::json end = {
        {{"frame", 11}, {"waitFor", "Level1"}},
        shot("select_level_after_wins"),
        {{"frame", 10}, {"quit", true}},
    };
    steps.insert(steps.end(), end.begin(), end.end());

    // The recording on its own, as it was made; its picture is not wanted here.
    const auto alone = dir.Path() / "alone.json";
    {
        std::ifstream in(std::filesystem::path(RAVENOUS_TEST_DATA) / "level1_win.json");
        nlohmann::json recorded = nlohmann::json::parse(in);
        nlohmann::json& list = recorded["steps"];
        for (auto it = list.begin(); it != list.end();)
            it = it->contains("screenshot") ? list.erase(it) : it + 1;
        std::ofstream(alone) << recorded.dump();
    }
    ASSERT_EQ(RunGame("--headless --scene Level1 --frames 20000 --input " + alone.string() + " --data-dir " +
                          (dir.Path() / "alone").string(),
                      dir.Path() / "alone.log"),
              0);
    const std::string aloneLog = ReadText(dir.Path() / "alone.log");
    auto lineAt = [](const std::string& log, size_t from) {
        return from == std::string::npos ? std::string() : log.substr(from, log.find('\n', from) - from);
    };
    const std::string wonAlone = lineAt(aloneLog, aloneLog.find("Story win: Level1 in "));
    ASSERT_FALSE(wonAlone.empty()) << aloneLog;

    std::string first;
    for (const char* run : {"walk1", "walk2"}) {
        SCOPED_TRACE(run);
        std::string log = Play(run, steps, 60000);
        EXPECT_EQ(UnexpectedErrors(log), "");
        EXPECT_NE(log.find("Quit after frame"), std::string::npos) << "the walk did not reach its end";
        // Twice round; energy comes back with the wall clock, so the second payment leaves 48
        // or, after a minute, 49 again.
        const char* order[] = {"InitialScreen: profile loaded",
                               "SelectLevel: 20 level cells",
                               "\"Character1\" on screen",
                               "LevelSceneLoader: scenes/Level1.json",
                               "SetPlayerEnergy: 49",
                               "StartLevel",
                               "Story win: Level1 in ",
                               "SelectLevel: 20 level cells",
                               "\"Character1\" on screen",
                               "LevelSceneLoader: scenes/Level1.json",
                               "SetPlayerEnergy: 4",
                               "StartLevel",
                               "Story win: Level1 in ",
                               "SelectLevel: 20 level cells"};
        size_t at = 0;
        for (const char* line : order) {
            const size_t found = log.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << "\n" << log.substr(at, 3000);
            at = found + 1;
        }
        // The level plays as on its own, after the menus and again after the first win.
        const size_t won = log.find("Story win: Level1 in ");
        EXPECT_EQ(lineAt(log, won), wonAlone);
        EXPECT_EQ(lineAt(log, log.find("Story win: Level1 in ", won + 1)), wonAlone);
        // The same walk on a fresh install: the same lines in the same order.
        auto lines = [](const std::string& text) {
            std::string out;
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);)
                if (line.rfind("InputScript:", 0) == 0 || line.rfind("Story win:", 0) == 0)
                    out += line + "\n";
            return out;
        };
        if (first.empty())
            first = lines(log);
        else
            EXPECT_EQ(lines(log), first);
        for (const std::string& picture : pictures)
            EXPECT_GT(std::filesystem::file_size(dir.Path() / (picture + ".png")), 1000u) << picture;
    }
}

TEST_F(StartUpFlowTest, AWaitForWhatNeverComesStopsTheScript) {
    struct Case {
        const char* kind;
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"waitFor", "NoSuchButton", "\"NoSuchButton\" did not come on screen within 40 frames"},
        // A scene that is there in the game, but never opened by this walk.
        {"waitForScene", "Leaderboard", "scene \"Leaderboard\" did not load within 40 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const nlohmann::json steps = {
            {{"frame", 0}, {c.kind, c.name}, {"limit", 40}},
            {{"frame", 0}, {"click", "Play"}},
        };
        const std::string log = Play(c.kind, steps, 120);
        EXPECT_NE(log.find(c.error), std::string::npos) << log;
        EXPECT_EQ(log.find("SelectLevel: 20 level cells"), std::string::npos) << "nothing after the wait ran";
    }
}

// Level1's intro with energy equal to its cost spends it all; with too little it offers the
// stand-in's video, which refills energy, and the second confirmation pays from the full bar.
TEST_F(StartUpFlowTest, TheIntroPaysEnergyOrOffersAVideoThatRefillsIt) {
    struct Case {
        const char* name;
        int energy;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"enough", 1, {"SetPlayerEnergy: 0", "StartLevel"}},
        {"short",
         0,
         {"InvokeCallback - Success", "SetPlayerEnergy: 50", "SetPlayerEnergy: 49", "StartLevel"}},
    };
    // A plain peer on this machine answers every request with an empty object: the login
    // finds no token and goes on offline, and the video's connection check passes.
    RawHttpPeer peer;
    {
        std::ifstream in(settings_);
        nlohmann::json settings = nlohmann::json::parse(in);
        settings["server_base_url"] = peer.Url("");
        std::ofstream(settings_) << settings.dump();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            platform::EngineConfig config;
            config.dataDir = dir.Path() / c.name;
            config.settingsFile = settings_;
            platform::Engine engine(config);
            engine.Prefs().SetInt("PlayerEnergyValue", c.energy);
            // Stamped now, so nothing regenerates during the run.
            engine.Prefs().SetString("PlayerEnergyTimeUpdate", std::to_string(std::time(nullptr)));
            engine.ClosePrefs();
        }
        nlohmann::json steps = {
            // The peer answers in real time, headless frames run faster: generous limits, and
            // the run ends with the script.
            {{"frame", 0}, {"waitFor", "Play"}, {"limit", 20000}},
            {{"frame", 10}, {"click", "Play"}},
            {{"frame", 11}, {"waitFor", "Level1"}},
            {{"frame", 10}, {"click", "Level1"}},
            {{"frame", 11}, {"waitFor", "Character1"}},
            {{"frame", 10}, {"click", "Character1"}},
            {{"frame", 11}, {"waitFor", "Confirm"}},
            {{"frame", 10}, {"click", "Confirm"}},
            {{"frame", 11}, {"waitFor", "EnergyIndicator"}},
            {{"frame", 150}, {"click", "Confirm"}},
        };
        if (c.energy == 0) {
            steps.push_back({{"frame", 151}, {"waitFor", "AdWatch"}});
            steps.push_back({{"frame", 10}, {"click", "AdWatch"}});
            steps.push_back({{"frame", 11}, {"waitFor", "AdVideoClose"}, {"limit", 20000}});
            // The video plays to its end; then the player confirms again.
            steps.push_back({{"frame", 240}, {"click", "Confirm"}});
        }
        // The level's tutorial after the intro.
        steps.push_back({{"frame", c.energy == 0 ? 370 : 280}, {"click", "TutorialClose"}});
        steps.push_back({{"frame", c.energy == 0 ? 450 : 350}, {"quit", true}});
        const std::string log = Play(c.name, steps, 40000);
        EXPECT_EQ(UnexpectedErrors(log), "");
        size_t at = log.find("LevelSceneLoader: scenes/Level1.json");
        ASSERT_NE(at, std::string::npos) << log;
        for (const char* line : c.expected) {
            const size_t found = log.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << "\n" << log;
            at = found;
        }
        if (c.energy == 0) {
            EXPECT_LT(log.find("CurrentState = ShowingAd"), log.find("SetPlayerEnergy: 50")) << log;
            EXPECT_EQ(log.find("SetPlayerEnergy: 0"), std::string::npos)
                << "nothing is spent from too little";
        }
    }
}

}  // namespace
}  // namespace rv::test
