// Each free-roaming level won in Story mode through the real input: its recorded script
// (made by `ravenous --autopilot`) replayed headless with the default seed goes from the intro
// to the win screen within the level's bronze time, and leaves a picture of the win screen.
// The bot's own run is replayed exactly by the script it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameProcess.h"
#include "level/GameData.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

struct WinCase {
    const char* scene;
    const char* script;
};

void PrintTo(const WinCase& c, std::ostream* out) {
    *out << c.scene;
}

// The line of the run's win, or empty.
std::string WinLine(const std::string& log) {
    const size_t at = log.find("Story win: ");
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

class StoryWinTest : public ::testing::TestWithParam<WinCase> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
    }
    ScratchDir dir;
};

TEST_P(StoryWinTest, RecordedScriptWinsTheLevelWithAMedal) {
    const WinCase& c = GetParam();
    const LevelTime* times = GameData::Instance().Find(c.scene);
    ASSERT_NE(times, nullptr);
    const std::filesystem::path script = std::filesystem::path(RAVENOUS_TEST_DATA) / c.script;
    const auto log = dir.Path() / "run.log";
    // The script ends the run itself a little after the win; the frame budget is the bronze
    // time with room for the intro. Its screenshot step writes into the working folder.
    const int frames = (times->bronze + 30) * 60;
    const std::string command = "--headless --scene " + std::string(c.scene) + " --frames " +
                                std::to_string(frames) + " --input " + script.string() + " --data-dir " +
                                (dir.Path() / "data").string();
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const int code = RunGame(command, log);
    std::filesystem::current_path(here);
    const std::string text = ReadText(log);
    ASSERT_EQ(code, 0) << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    EXPECT_NE(text.find("Quit after frame"), std::string::npos) << "the run did not reach its end step";
    const std::string line = WinLine(text);
    ASSERT_EQ(line.rfind(std::string("Story win: ") + c.scene + " in ", 0), 0u)
        << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    EXPECT_EQ(line.find("no medal"), std::string::npos) << line;
    EXPECT_TRUE(
        std::filesystem::exists(dir.Path() / std::filesystem::path(c.script).replace_extension(".png")))
        << "no picture of the win screen";
}

// The bot acts only through the script it writes: replaying that file wins at the same time.
TEST(AutopilotTest, TheWrittenScriptReplaysTheBotsWin) {
    if (!std::filesystem::exists(Game()))
        GTEST_SKIP() << "the game is not built";
    ScratchDir dir;
    const auto script = dir.Path() / "level4_win.json";
    const auto played = dir.Path() / "played.log";
    // Level4's recorded win is the shortest.
    const std::string frames =
        " --frames " + std::to_string(GameData::Instance().Find("Level4")->bronze * 60);
    ASSERT_EQ(RunGame("--headless --scene Level4" + frames + " --data-dir " + (dir.Path() / "bot").string() +
                          " --autopilot " + script.string(),
                      played),
              0)
        << ReadText(played);
    const std::string bot = ReadText(played);
    ASSERT_NE(bot.find("Autopilot: won, script written to"), std::string::npos) << bot;
    ASSERT_FALSE(WinLine(bot).empty()) << bot;
    const auto replayed = dir.Path() / "replayed.log";
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const int code = RunGame("--headless --scene Level4" + frames + " --data-dir " +
                                 (dir.Path() / "replay").string() + " --input " + script.string(),
                             replayed);
    std::filesystem::current_path(here);
    ASSERT_EQ(code, 0) << ReadText(replayed);
    EXPECT_EQ(WinLine(ReadText(replayed)), WinLine(bot));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "level4_win.png"));

    struct Bad {
        const char* options;
        const char* error;
    };
    const Bad bad[] = {
        {"--scene Level4 --autopilot x.json", "--autopilot needs --headless and --scene, and no --input"},
        {"--headless --autopilot x.json", "--autopilot needs --headless and --scene, and no --input"},
        {"--headless --scene Level4 --autopilot x.json --input y.json",
         "--autopilot needs --headless and --scene, and no --input"},
        {"--headless --scene Level4 --autopilot-seed 3", "--autopilot-seed needs --autopilot"},
        {"--headless --scene Level4 --autopilot x.json --autopilot-seed x",
         "--autopilot-seed needs a whole number"},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(RunGame(b.options, played), 2) << b.options;
        EXPECT_NE(ReadText(played).find(b.error), std::string::npos) << b.options << ": " << ReadText(played);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FreeRoamingLevels, StoryWinTest,
    ::testing::Values(WinCase{"Level1", "level1_win.json"}, WinCase{"Level3", "level3_win.json"},
                      WinCase{"Level3-1", "level3_1_win.json"}, WinCase{"Level4", "level4_win.json"},
                      WinCase{"Level5", "level5_win.json"}, WinCase{"Level5-1", "level5_1_win.json"}),
    [](const ::testing::TestParamInfo<WinCase>& info) {
        std::string name = info.param.scene;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

}  // namespace
}  // namespace rv::test
