// `ravenous --map` on the effects map (canopy in parallax, scrolling clouds, boulders bumped
// with K): it plays, the clouds scroll, and the picture matches its reference.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

const std::string EFFECTS_MAP = std::string(RAVENOUS_ASSETS_DIR) + "/maps/EffectsMap.tmx";

class EffectsMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
    }
    std::string Shot(const std::string& name, int frames, const std::string& extra = "",
                     const std::string& map = EFFECTS_MAP) {
        const auto shot = dir.Path() / name;
        const auto log = dir.Path() / (name + ".log");
        EXPECT_EQ(
            RunGame("--headless --frames " + std::to_string(frames) + " --size 320x240 --map " + map +
                        " --screenshot " + shot.string() + " --data-dir " + dir.Path().string() + " " + extra,
                    log.string()),
            0)
            << ReadText(log);
        EXPECT_TRUE(std::filesystem::exists(shot)) << ReadText(log);
        return shot.string();
    }
    ScratchDir dir;
};

TEST_F(EffectsMapTest, TheEffectsMapPlaysAndMatchesItsReference) {
    const std::string shot = Shot("effects.png", 60, "--keys K:20-21");
    const std::filesystem::path reference =
        std::filesystem::path(RAVENOUS_TEST_DATA) / "effects_reference.png";
    if (UpdateReferenceIfAsked(shot, reference))
        GTEST_SKIP() << "reference written";
    auto d = CompareImages(shot, reference);
    ASSERT_TRUE(d.sameSize) << d.message;
    EXPECT_LT(d.meanError, 2.0);
    EXPECT_LT(d.differingShare, 0.01);
}

TEST_F(EffectsMapTest, TheCloudsMoveOnTheirOwnAndNothingElseDoes) {
    // Two seconds apart: the clouds have gone a unit to the right, the rest stands still.
    const std::string early = Shot("early.png", 30);
    const std::string late = Shot("late.png", 150);
    EXPECT_GT(CompareImages(early, late).differingShare, 0.02);
    // With the clouds' layer the only thing moving, most of the picture is the same.
    EXPECT_LT(CompareImages(early, late).differingShare, 0.5);
}

TEST_F(EffectsMapTest, PastTheMapsEdgeTheCameraSeesSceneryNotAFlatColour) {
    for (const std::string& map : {EFFECTS_MAP, std::string(RAVENOUS_ASSETS_DIR) + "/maps/Level1.tmx"}) {
        // Zoomed out a second: the map is a small part of the picture.
        const std::string shot = Shot("far.png", 60, "--keys -:0-60", map);
        // The viewer's background, (0.08, 0.09, 0.12), shows nowhere; the surround's meadow does.
        EXPECT_LT(PixelShare(shot, Near(20, 23, 31, 12)), 0.001) << map;
        EXPECT_GT(
            PixelShare(shot, [](const Uint8* p) { return p[1] > 90 && p[1] > p[0] + 20 && p[1] > p[2] + 20; },
                       {0.0, 0.15, 0.0, 1.0}),
            0.5)
            << map << ": green meadow along the left edge";
    }
}

}  // namespace
}  // namespace rv::test
