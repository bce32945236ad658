// `ravenous --scene Level1`: the level opened from its scene file, played headless from an
// input script (intro confirmed by name, the joystick held), repeated exactly for one seed
// whatever the worker count, and scripts that do not read refused before the engine starts.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

// Share of the picture's pixels that are bright meadow green.
double GrassShare(const std::filesystem::path& png) {
    return PixelShare(png, [](const Uint8* p) { return p[1] > 90 && p[1] > p[0] + 20 && p[1] > p[2] + 20; });
}

// The first of the bar's five segments in a 640 x 360 picture.
double FirstSegmentFill(const std::filesystem::path& png) {
    // The score bar's fill colour.
    return PixelShare(png, Near(242, 204, 51, 60), {0.07, 0.11, 0.07, 0.095});
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Count(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

class Level1SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
    }
    // Runs Level1 for `frames` frames and returns the log.
    std::string Run(const std::string& name, int frames, const std::string& extra) {
        const auto shot = dir.Path() / (name + ".png");
        const auto log = dir.Path() / (name + ".log");
        EXPECT_EQ(RunGame("--headless --scene Level1 --frames " + std::to_string(frames) +
                              " --size 640x360 --screenshot " + shot.string() + " --data-dir " +
                              (dir.Path() / name).string() + " " + extra,
                          log),
                  0)
            << ReadText(log);
        EXPECT_TRUE(std::filesystem::exists(shot)) << ReadText(log);
        return ReadText(log);
    }
    std::filesystem::path Shot(const std::string& name) { return dir.Path() / (name + ".png"); }
    ScratchDir dir;
};

TEST_F(Level1SceneTest, ScriptedRunConfirmsTheIntroAndPlaysOnTheMap) {
    const std::string script = std::string(RAVENOUS_TEST_DATA) + "/level1_run.json";
    const std::string played = Run("played", 480, "--input " + script);
    EXPECT_NE(played.find("LevelSceneLoader: scenes/Level1.json: Level1"), std::string::npos) << played;
    EXPECT_NE(played.find("StartLevel"), std::string::npos) << played;
    EXPECT_EQ(played.find("[error]"), std::string::npos) << played;
    // In play the meadow fills most of the picture.
    EXPECT_GT(GrassShare(Shot("played")), 0.3);
    // Nothing eaten: the bar is empty.
    EXPECT_LT(FirstSegmentFill(Shot("played")), 0.05);

    // Without the click the intro's backdrop stays over the level.
    const std::string waiting = Run("waiting", 480, "");
    EXPECT_EQ(waiting.find("StartLevel"), std::string::npos) << waiting;
    EXPECT_LT(GrassShare(Shot("waiting")), 0.05);
}

TEST_F(Level1SceneTest, AScreenshotDrawnAloneEqualsOneDrawnAfterEveryFrame) {
    // In play, with creatures moving and the HUD up: nothing drawn may depend on earlier draws.
    const std::string script = "--input " + std::string(RAVENOUS_TEST_DATA) + "/level1_run.json";
    Run("alone", 480, script);
    Run("everyframe", 480, script + " --draw-every-frame");
    const std::string picture = Bytes(Shot("alone"));
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(Bytes(Shot("everyframe")) == picture);
}

TEST_F(Level1SceneTest, ScriptedHuntEatsCreaturesAndGrowsThePlayer) {
    const std::string script = std::string(RAVENOUS_TEST_DATA) + "/level1_eat.json";
    const std::string log = Run("hunt", 3500, "--input " + script);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_GE(Count(log, "\nkill"), 3u) << log;
    // Past the first threshold the first segment is full.
    EXPECT_GT(FirstSegmentFill(Shot("hunt")), 0.8);
}

TEST_F(Level1SceneTest, OneSeedAndScriptGiveOnePictureWhateverTheWorkerCount) {
    // Long enough for creatures to be spawned on searched paths and eaten.
    constexpr int FRAMES = 2000;
    const std::string script = "--input " + std::string(RAVENOUS_TEST_DATA) + "/level1_eat.json";
    Run("seed7", FRAMES, script + " --seed 7");
    const std::string picture = Bytes(Shot("seed7"));
    ASSERT_FALSE(picture.empty());
    struct Case {
        const char* name;
        const char* options;
    };
    const Case runs[] = {
        {"again", "--seed 7"},
        {"oneworker", "--seed 7 --workers 1"},
        {"eightworkers", "--seed 7 --workers 8"},
    };
    for (const Case& c : runs) {
        Run(c.name, FRAMES, script + " " + c.options);
        EXPECT_TRUE(Bytes(Shot(c.name)) == picture) << c.name << " differs from the first run";
    }
    Run("seed8", FRAMES, script + " --seed 8");
    EXPECT_GT(CompareImages(Shot("seed7"), Shot("seed8")).meanError, 0.0) << "the seed changes nothing";
}

TEST_F(Level1SceneTest, EveryCharacterPlaysAndTheAbilityButtonStartsTheAction) {
    const char* characters[] = {"1",    "11",    "12",    "111",   "112",   "121",   "1111",  "1121",
                                "1211", "11111", "11112", "11211", "11212", "12111", "100000"};
    for (const char* id : characters) {
        const std::string log = Run(std::string("as") + id, 100, std::string("--character ") + id);
        EXPECT_EQ(log.find("[error]"), std::string::npos) << id << ": " << log;
        EXPECT_NE(log.find("Player Ability Cooldown: "), std::string::npos) << id << ": " << log;
    }
    // The burst logs its two strikes; the button is pressed by its name.
    const std::string script = std::string(RAVENOUS_TEST_DATA) + "/level1_ability.json";
    const std::string burst = Run("burst", 260, "--character 100000 --input " + script);
    EXPECT_EQ(burst.find("[error]"), std::string::npos) << burst;
    EXPECT_EQ(Count(burst, "\nattack 1"), 1u) << burst;
    EXPECT_EQ(Count(burst, "\nfinish"), 1u) << burst;
    // After a dash the cool-down bar fills under the player, at the middle of the picture.
    const std::string dash = Run("dash", 300, "--character 12 --input " + script);
    EXPECT_EQ(dash.find("[error]"), std::string::npos) << dash;
    const Region underThePlayer{0.4, 0.6, 0.55, 0.7};
    EXPECT_GT(PixelShare(Shot("dash"), Near(140, 217, 255, 60), underThePlayer), 0.0);
    // Character 1 has no action: no button to press, no bar.
    const std::string plain = Run("plain", 300, "--character 1 --input " + script);
    EXPECT_NE(plain.find("no \"AbilityButton\" on screen"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("attack 1"), std::string::npos) << plain;
    EXPECT_EQ(PixelShare(Shot("plain"), Near(140, 217, 255, 60), underThePlayer), 0.0);
}

TEST_F(Level1SceneTest, ScriptsThatDoNotReadAreRefused) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"cut.json", "{\"steps\": [", "cut.json: not valid JSON"},
        {"nosteps.json", "{}", "needs a \"steps\" list"},
        {"key.json", "{\"steps\": [{\"frame\": 1, \"key\": \"NoSuchKey\"}]}",
         "step 0: unknown key \"NoSuchKey\""},
        {"what.json", "{\"steps\": [{\"frame\": 1}]}", "needs \"key\", \"click\" or \"joystick\""},
        {"stick.json", "{\"steps\": [{\"frame\": 1, \"joystick\": [1]}]}", "step 0: needs two numbers"},
        {"early.json", "{\"steps\": [{\"frame\": -1, \"click\": \"Confirm\"}]}", "a negative frame"},
    };
    for (const Case& c : cases) {
        const auto file = dir.Path() / c.name;
        std::ofstream(file) << c.text;
        const auto log = dir.Path() / "log.txt";
        EXPECT_EQ(RunGame("--headless --scene Level1 --frames 1 --input " + file.string() + " --data-dir " +
                              dir.Path().string(),
                          log),
                  2)
            << c.name;
        EXPECT_NE(ReadText(log).find(c.error), std::string::npos) << c.name << ": " << ReadText(log);
    }
    const auto log = dir.Path() / "log.txt";
    EXPECT_EQ(RunGame("--headless --scene Level1 --input " + (dir.Path() / "none.json").string(), log), 2);
    EXPECT_NE(ReadText(log).find("none.json: cannot read the file"), std::string::npos) << ReadText(log);
    EXPECT_EQ(RunGame("--headless --survive", log), 2);
    EXPECT_NE(ReadText(log).find("--survive needs --scene"), std::string::npos) << ReadText(log);
    for (const char* bad :
         {"--scene Level1 --character 13", "--scene Level1 --character x", "--character 1"}) {
        EXPECT_EQ(RunGame(std::string("--headless ") + bad, log), 2) << bad;
        EXPECT_NE(ReadText(log).find("--character needs"), std::string::npos) << bad << ": " << ReadText(log);
    }
}

}  // namespace
}  // namespace rv::test
