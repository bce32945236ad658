// `ravenous --scene Level3` and the other free-roaming levels, in both play modes: the intro
// confirmed by its button, the run started without errors, and the picture in play showing the
// map all over (the camera's own background nowhere) under the HUD's score text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

struct LevelRun {
    const char* level;
    bool survive;
};

class FreeRoamingSceneTest : public ::testing::TestWithParam<LevelRun> {};

TEST_P(FreeRoamingSceneTest, PlaysFromTheIntroWithTheMapInView) {
    if (!std::filesystem::exists(Game()))
        GTEST_SKIP() << "the game is not built";
    const LevelRun& run = GetParam();
    ScratchDir dir;
    const auto shot = dir.Path() / "shot.png";
    const auto log = dir.Path() / "run.log";
    const std::string script = std::string(RAVENOUS_TEST_DATA) + "/free_roaming_confirm.json";
    ASSERT_EQ(RunGame("--headless --frames 480 --scene " + std::string(run.level) +
                          (run.survive ? " --survive" : "") + " --input " + script + " --screenshot " +
                          shot.string() + " --data-dir " + dir.Path().string(),
                      log),
              0)
        << ReadText(log);
    const std::string text = ReadText(log);
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    EXPECT_NE(text.find("StartLevel"), std::string::npos) << text;

    std::ifstream in(std::filesystem::path(RAVENOUS_ASSETS_DIR) / "scenes" /
                     (std::string(run.level) + ".json"));
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json& bg = scene.at("camera").at("background");
    auto background = Near(static_cast<int>(bg[0].get<double>() * 255.0 + 0.5),
                           static_cast<int>(bg[1].get<double>() * 255.0 + 0.5),
                           static_cast<int>(bg[2].get<double>() * 255.0 + 0.5), 2);
    EXPECT_LT(PixelShare(shot, background), 0.02) << "the map, or its surround, fills the view";
    auto white = [](const Uint8* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    EXPECT_GT(PixelShare(shot, white, {0.4, 0.55, 0.04, 0.12}), 0.01) << "the score text";
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeRoamingSceneTest,
                         ::testing::Values(LevelRun{"Level3", false}, LevelRun{"Level3", true},
                                           LevelRun{"Level3-1", false}, LevelRun{"Level3-1", true},
                                           LevelRun{"Level4", false}, LevelRun{"Level4", true},
                                           LevelRun{"Level5", false}, LevelRun{"Level5", true},
                                           LevelRun{"Level5-1", false}, LevelRun{"Level5-1", true}),
                         [](const auto& info) {
                             std::string name = info.param.level;
                             std::erase(name, '-');
                             return name + (info.param.survive ? "Survive" : "Story");
                         });

}  // namespace
}  // namespace rv::test
