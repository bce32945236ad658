// Every menu screen in both languages, as the game draws it, against committed pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

// Runs the built game headless once for each menu case and language, has it save a 640x360
// screenshot and compares that with the reference picture of the same name. The runs share one
// settings file made in SetUp, but each gets its own data directory, so what one run stores there
// does not reach the next.
class MenuScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body then does not run, so nothing reads the
        // unset settings_.
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
        settings_ = OfflineSettings(dir.Path());
    }
    ScratchDir dir;
    std::filesystem::path settings_;
};

TEST_F(MenuScreenshotTest, EveryScreenInEveryLanguageMatchesItsPicture) {
    struct Case {
        const char* name;
        // Empty: the start-up, which opens the start screen with the profile loaded.
        const char* scene;
        int frames;
    };
    const std::vector<Case> cases{
        {"initial_screen", "", 60},
        {"initial_screen_no_profile", "InitialScreen", 5},
        {"select_level", "SelectLevel", 5},
        {"level1_intro", "Level1_intro", 5},
    };
    for (const Case& c : cases) {
        for (const char* language : {"en", "ru"}) {
            const std::string name = std::string(c.name) + "_" + language;
            SCOPED_TRACE(name);
            const auto shot = dir.Path() / (name + ".png");
            const auto log = dir.Path() / (name + ".log");
            // Only the first character is tested, so "" adds no option, while "SelectLevel" in
            // "ru" adds " --scene SelectLevel" and is compared with select_level_ru.png.
            const std::string scene = *c.scene ? std::string(" --scene ") + c.scene : "";
            // A failed run ends the whole test here, so later screens are not tried.
            ASSERT_EQ(
                RunGame("--headless --frames " + std::to_string(c.frames) + scene + " --language " +
                            language + " --size 640x360 --screenshot " + shot.string() + " --settings " +
                            settings_.string() + " --data-dir " + (dir.Path() / name).string(),
                        log),
                0)
                << ReadText(log);
            ExpectMatchesReference(shot, name + ".png");
        }
    }
}

// The character selection shows five cells a page; the strip moves a cell a press, so five
// presses of "Next" bring the next five looks.
TEST_F(MenuScreenshotTest, TheCharacterSelectionShowsEveryLookInEveryLanguage) {
    for (const char* language : {"en", "ru"}) {
        const std::string run = std::string("select_character_") + language;
        nlohmann::json steps = nlohmann::json::array();
        int frame = 5;
        for (int page = 1; page <= 3; ++page) {
            if (page > 1) {
                for (int press = 0; press < 5; ++press)
                    steps.push_back({{"frame", frame += 20}, {"click", "Next"}});
                frame += 60;
            }
            steps.push_back(
                {{"frame", frame},
                 {"screenshot", (dir.Path() / (run + "_" + std::to_string(page) + ".png")).string()}});
        }
        steps.push_back({{"frame", frame + 1}, {"quit", true}});
        const auto script = dir.Path() / (run + ".json");
        std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump();
        const auto log = dir.Path() / (run + ".log");
        ASSERT_EQ(
            RunGame("--headless --frames 2000 --scene SelectCharacter --language " + std::string(language) +
                        " --size 640x360 --input " + script.string() + " --settings " + settings_.string() +
                        " --data-dir " + (dir.Path() / run).string(),
                    log),
            0)
            << ReadText(log);
        EXPECT_EQ(ReadText(log).find("[error]"), std::string::npos) << ReadText(log);
        for (int page = 1; page <= 3; ++page) {
            const std::string name = run + "_" + std::to_string(page) + ".png";
            SCOPED_TRACE(name);
            ExpectMatchesReference(dir.Path() / name, name);
        }
    }
}

}  // namespace
}  // namespace rv::test
