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

}  // namespace
}  // namespace rv::test
