// The game executable end to end: headless runs, options, and the demo scene's screenshot.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

// Each test gets a fresh fixture, and with it its own scratch folder. DataDir hands that folder to
// the game, so what one test's runs save does not reach another test.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
    }
    ScratchDir dir;
    std::string DataDir() const { return "--data-dir " + dir.Path().string(); }
};

TEST_F(AppTest, HeadlessRunsExitCleanly) {
    EXPECT_EQ(RunGame("--headless --frames 5 " + DataDir()), 0);
    // Zero is a valid frame count, while -1 is refused below.
    EXPECT_EQ(RunGame("--headless --frames 0 " + DataDir()), 0);
    EXPECT_EQ(RunGame("--headless --frames 3 --scene LoadingScreen " + DataDir()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png"));
}

TEST_F(AppTest, BadOptionsAreRefused) {
    // Exit code 2 stands for options that are refused. Where a value is left out, as in "--scene",
    // the next word is --data-dir and not the end of the line, and the run must still be refused.
    for (const char* bad : {"--size 10x10", "--size 640", "--screenshot", "--scene", "--frames -1", "--bogus",
                            "--keys Nokey:0-5", "--keys Right:5-2", "--keys Right", "--workers",
                            "--workers 0", "--workers -2", "--workers two", "--draw-every-frame"})
        EXPECT_EQ(RunGame(std::string("--headless ") + bad + " " + DataDir()), 2) << bad;
    // These options are well formed and only the scene is unknown, hence the different code.
    EXPECT_EQ(RunGame("--headless --frames 1 --scene NoSuchScene " + DataDir()), 1);
}

TEST_F(AppTest, DemoHeroSteeredRightFlashesAPadPassesTheGhostWallAndBumps) {
    const auto log = dir.Path() / "log.txt";
    ASSERT_EQ(RunGame("--headless --frames 170 --scene Demo --keys Right:0-160 " + DataDir(), log.string()),
              0);
    std::ifstream in(log);
    std::string line, text;
    int bumps = 0;
    float bumpX = 0;
    while (std::getline(in, line)) {
        text += line + "\n";
        if (auto at = line.find("Demo: bump into Wall at x="); at != std::string::npos) {
            ++bumps;
            // The text searched for is 26 characters long, so the number starts at that offset.
            // Both change together.
            bumpX = std::stof(line.substr(at + 26));
        }
    }
    EXPECT_NE(text.find("Demo: Pad flashed"), std::string::npos) << text;
    // One bump only, past the ghost wall at x = 2, against the block at x = 5.
    EXPECT_EQ(bumps, 1) << text;
    EXPECT_NEAR(bumpX, 3.94f, 0.05f) << text;
}

TEST_F(AppTest, DemoScreenshotMatchesItsReference) {
    const auto shot = dir.Path() / "demo.png";
    // The frame count and the size belong to the reference picture, so changing either calls for a
    // new one.
    ASSERT_EQ(RunGame("--headless --frames 30 --scene Demo --size 320x180 --screenshot " + shot.string() +
                      " " + DataDir()),
              0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    ExpectMatchesReference(shot, "demo_reference.png");
}

}  // namespace
}  // namespace rv::test
