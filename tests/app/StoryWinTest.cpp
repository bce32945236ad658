// Each free-roaming level won in Story mode through the real input: its recorded script
// (made by `ravenous --autopilot`) replayed headless with the default seed goes from the intro
// to the win screen within the level's bronze time, and leaves a picture of the win screen.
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
    const std::string won = std::string("Story win: ") + c.scene + " in ";
    const size_t at = text.find(won);
    ASSERT_NE(at, std::string::npos) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_EQ(line.find("no medal"), std::string::npos) << line;
    EXPECT_TRUE(
        std::filesystem::exists(dir.Path() / std::filesystem::path(c.script).replace_extension(".png")))
        << "no picture of the win screen";
}

INSTANTIATE_TEST_SUITE_P(FreeRoamingLevels, StoryWinTest,
                         ::testing::Values(WinCase{"Level1", "level1_win.json"},
                                           WinCase{"Level3", "level3_win.json"},
                                           WinCase{"Level3-1", "level3_1_win.json"},
                                           WinCase{"Level4", "level4_win.json"},
                                           WinCase{"Level5", "level5_win.json"}),
                         [](const ::testing::TestParamInfo<WinCase>& info) {
                             std::string name = info.param.scene;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace rv::test
