// `ravenous --scene Fighters`: the arena of fighting families, each in its cell with its
// stand-in, drawn headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

TEST(FightersScreenshotTest, EveryCellShowsItsFighterAndItsStandIn) {
    if (!std::filesystem::exists(Game()))
        GTEST_SKIP() << "the game is not built";
    ScratchDir dir;
    const auto shot = dir.Path() / "fighters.png";
    const auto log = dir.Path() / "fighters.log";
    ASSERT_EQ(RunGame("--headless --frames 90 --size 1280x720 --scene Fighters --screenshot " +
                          shot.string() + " --data-dir " + dir.Path().string(),
                      log.string()),
              0)
        << ReadText(log);
    ASSERT_TRUE(std::filesystem::exists(shot)) << ReadText(log);
    EXPECT_NE(ReadText(log).find("Fighters: 12 fighters, each with its stand-in"), std::string::npos)
        << ReadText(log);
    EXPECT_EQ(ReadText(log).find("[error]"), std::string::npos) << ReadText(log);

    // Four cells of 9 units across, three down; the camera shows 28 units of height at 16:9,
    // centred on the arena.
    const double cell = 9.0, viewHeight = 28.0, viewWidth = viewHeight * 16.0 / 9.0;
    const double left = (viewWidth - 4 * cell) / 2.0, top = (viewHeight - 3 * cell) / 2.0;
    auto background = Near(56, 84, 51, 30);
    // The stand-in is the orange player; anything else off the ground is the fighter or its throw.
    auto standIn = [](const Uint8* p) { return p[0] > 200 && p[1] > 100 && p[1] < 190 && p[2] < 90; };
    auto fighter = [&](const Uint8* p) { return !background(p) && !standIn(p); };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE("cell " + std::to_string(row * 4 + column));
            const double x0 = (left + column * cell) / viewWidth, y0 = (top + row * cell) / viewHeight;
            const Region region{x0, x0 + cell / viewWidth, y0, y0 + cell / viewHeight};
            EXPECT_GT(PixelShare(shot, standIn, region), 0.002);
            EXPECT_GT(PixelShare(shot, fighter, region), 0.001);
            EXPECT_GT(PixelShare(shot, background, region), 0.9) << "mostly the arena's ground";
        }
}

}  // namespace
}  // namespace rv::test
