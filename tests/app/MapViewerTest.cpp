// `ravenous --map`: the test map rendered headless, panned with the keys, and files that do
// not load refused with the loader's error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

const std::string TEST_MAP = std::string(RAVENOUS_ASSETS_DIR) + "/maps/TestMap.tmx";

// Share of the pixels in columns [x0, x1) and rows [y0, y1) (shares of the picture) that show
// the viewer's empty background.
double BackgroundShare(const std::filesystem::path& png, double x0, double x1, double y0 = 0.0,
                       double y1 = 1.0) {
    // The camera's background, (0.08, 0.09, 0.12).
    return PixelShare(png, Near(20, 23, 31, 12), {x0, x1, y0, y1});
}

class MapViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
    }
    std::string Shot(const std::string& name, const std::string& extra = "") {
        const auto shot = dir.Path() / name;
        const auto log = dir.Path() / (name + ".log");
        EXPECT_EQ(RunGame("--headless --frames 60 --size 320x240 --map " + TEST_MAP + " --screenshot " +
                              shot.string() + " --data-dir " + dir.Path().string() + " " + extra,
                          log.string()),
                  0)
            << ReadText(log);
        EXPECT_TRUE(std::filesystem::exists(shot)) << ReadText(log);
        return shot.string();
    }
    ScratchDir dir;
};

TEST_F(MapViewerTest, TestMapScreenshotShowsTheWholeMapAndMatchesItsReference) {
    const std::string shot = Shot("map.png");
    // All of the map, centred: background at the sides and in a thin margin above and below.
    EXPECT_GT(BackgroundShare(shot, 0.0, 0.1), 0.95);
    EXPECT_GT(BackgroundShare(shot, 0.9, 1.0), 0.95);
    EXPECT_GT(BackgroundShare(shot, 0.2, 0.8, 0.0, 0.02), 0.95);
    EXPECT_GT(BackgroundShare(shot, 0.2, 0.8, 0.98, 1.0), 0.95);
    EXPECT_LT(BackgroundShare(shot, 0.2, 0.8, 0.1, 0.9), 0.01);

    ExpectMatchesReference(shot, "map_reference.png");
}

TEST_F(MapViewerTest, KeysPanAndZoomTheCamera) {
    const std::string still = Shot("still.png");
    // Held right: the map's right edge comes into the middle, empty space opens on the right.
    const std::string right = Shot("right.png", "--keys Right:0-60");
    EXPECT_LT(BackgroundShare(right, 0.0, 0.1, 0.1, 0.9), 0.01);
    EXPECT_GT(BackgroundShare(right, 0.9, 1.0), 0.95);
    // Zoomed in: the map covers the whole picture.
    const std::string zoomed = Shot("zoomed.png", "--keys =:0-60");
    EXPECT_LT(BackgroundShare(zoomed, 0.0, 1.0), 0.01);
    EXPECT_GT(CompareImages(still, zoomed).meanError, 10.0);
}

TEST_F(MapViewerTest, FilesThatDoNotLoadExitWithTheLoadersError) {
    // The test map cut short, and whole but away from its tile set.
    const std::string text = ReadText(TEST_MAP);
    ASSERT_GT(text.size(), 2000u);
    std::ofstream(dir.Path() / "cut.tmx") << text.substr(0, 2000);
    std::ofstream(dir.Path() / "alone.tmx") << text;
    struct Case {
        std::string file;
        std::string error;
    };
    for (const Case& c : {Case{"missing.tmx", "missing.tmx: the map file is missing"},
                          Case{"cut.tmx", "cut.tmx: bad XML"}, Case{"alone.tmx", "TestMapTiles.tsx"}}) {
        const auto log = dir.Path() / "log.txt";
        const std::string file = (dir.Path() / c.file).string();
        EXPECT_EQ(RunGame("--headless --frames 3 --map " + file + " --data-dir " + dir.Path().string(),
                          log.string()),
                  1)
            << c.file;
        EXPECT_NE(ReadText(log).find(c.error), std::string::npos) << ReadText(log);
    }
    for (const char* bad : {"--map", "--map x.tmx --scene Demo", "--debug-grid"})
        EXPECT_EQ(RunGame(std::string("--headless ") + bad + " --data-dir " + dir.Path().string()), 2) << bad;
}

TEST_F(MapViewerTest, DebugGridDrawsTheGridsBeyondTheMapsEdges) {
    // The grids reach past the map to the spawn circle, so the bare margins get lines.
    const std::string plain = Shot("plain.png");
    const std::string grid = Shot("grid.png", "--debug-grid");
    EXPECT_GT(BackgroundShare(plain, 0.0, 0.1), 0.95);
    EXPECT_LT(BackgroundShare(grid, 0.0, 0.1), 0.9);
}

}  // namespace
}  // namespace rv::test
