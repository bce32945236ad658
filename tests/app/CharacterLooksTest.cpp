// Every character in Level1, photographed in the middle of its action: its own look at the
// centre of the picture, and what the fire, arc and shockwave characters throw around it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

// The button is pressed at frame 200; the shot is taken this many frames later.
constexpr int PRESSED_AT = 200;

struct Character {
    const char* id;
    int r, g, b;      // its body colour, as the art tool draws it (the ghost's half over the grass)
    int framesAfter;  // when its action shows best
    const char* action;
};

// 1280 x 720 with the player in the middle, about 65 pixels a unit.
constexpr Region AROUND_THE_PLAYER{0.47, 0.53, 0.45, 0.55};
constexpr Region AHEAD{0.40, 0.60, 0.20, 0.48};
constexpr Region RING{0.36, 0.64, 0.28, 0.72};

class CharacterLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
    }
    std::filesystem::path Shoot(const Character& c) {
        const std::string name = std::string("as") + c.id;
        const auto shot = dir.Path() / (name + ".png");
        const auto log = dir.Path() / (name + ".log");
        // Characters without an action have no button to press: the intro is confirmed only.
        const std::string script = *c.action ? std::string(RAVENOUS_TEST_DATA) + "/level1_ability.json"
                                             : std::string(RAVENOUS_TEST_DATA) + "/level1_confirm.json";
        EXPECT_EQ(RunGame("--headless --scene Level1 --frames " + std::to_string(PRESSED_AT + c.framesAfter) +
                              " --character " + c.id + " --input " + script + " --screenshot " +
                              shot.string() + " --data-dir " + (dir.Path() / name).string(),
                          log),
                  0)
            << ReadText(log);
        EXPECT_EQ(ReadText(log).find("[error]"), std::string::npos) << c.id << ": " << ReadText(log);
        // Kept for a look when asked: RAVENOUS_KEEP_SHOTS=folder.
        if (const char* keep = std::getenv("RAVENOUS_KEEP_SHOTS"))
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return shot;
    }
    ScratchDir dir;
};

TEST_F(CharacterLooksTest, EveryCharacterShowsItsOwnLookAndItsActionMidway) {
    const Character characters[] = {
        {"1", 240, 150, 40, 10, ""},           {"11", 236, 118, 40, 10, ""},
        {"12", 200, 170, 50, 6, "dash"},       {"111", 228, 84, 36, 12, "fire"},
        {"112", 150, 150, 200, 7, "arc"},      {"121", 140, 176, 60, 6, "dash"},
        {"1111", 214, 56, 32, 12, "fire"},     {"1121", 110, 150, 220, 7, "arc"},
        {"1211", 96, 160, 88, 15, "shock"},    {"11111", 196, 30, 30, 12, "fire"},
        {"11112", 139, 166, 146, 30, "ghost"}, {"11211", 80, 120, 210, 20, "bite"},
        {"11212", 120, 190, 235, 7, "arc"},    {"12111", 70, 130, 90, 10, ""},
        {"100000", 246, 200, 60, 12, "burst"},
    };
    auto hot = [](const Uint8* p) { return p[0] > 200 && p[1] > 60 && p[2] < 110 && p[0] > p[2] + 120; };
    auto grey = [](const Uint8* p) {
        return std::abs(p[0] - p[1]) < 30 && std::abs(p[1] - p[2]) < 30 && p[1] > 85 && p[1] < 140;
    };
    auto ringYellow = [](const Uint8* p) {
        return p[0] > 150 && p[1] > 150 && p[2] < 140 && p[2] + 40 < p[1];
    };
    const auto plain = Shoot(characters[0]);
    const double plainHot = PixelShare(plain, hot, AHEAD);
    const double plainGrey = PixelShare(plain, grey, RING);
    const double plainRing = PixelShare(plain, ringYellow, RING);
    for (const Character& c : characters) {
        const auto shot = &c == &characters[0] ? plain : Shoot(c);
        // Shading and outlines take some of the body.
        EXPECT_GT(PixelShare(shot, Near(c.r, c.g, c.b, 45), AROUND_THE_PLAYER), 0.01)
            << c.id << ": its own colour";
        const std::string action = c.action;
        if (action == "fire") {
            EXPECT_GT(PixelShare(shot, hot, AHEAD), plainHot + 0.005) << c.id << ": fireballs ahead";
        } else if (action == "arc") {
            EXPECT_GT(PixelShare(shot, grey, RING), plainGrey + 0.005) << c.id << ": the grey wave";
        } else if (action == "shock") {
            EXPECT_GT(PixelShare(shot, ringYellow, RING), plainRing + 0.002) << c.id << ": the ring";
        }
    }
}

}  // namespace
}  // namespace rv::test
