// `ravenous --scene Gallery`: every species drawn in its own cell of the grid, labelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameProcess.h"
#include "levels/CreatureGallery.h"
#include "npc/Species.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

TEST(GalleryScreenshotTest, EveryCellShowsItsCreatureAndLabel) {
    if (!std::filesystem::exists(Game()))
        GTEST_SKIP() << "the game is not built";
    ScratchDir dir;
    const auto shot = dir.Path() / "gallery.png";
    const auto log = dir.Path() / "gallery.log";
    ASSERT_EQ(RunGame("--headless --frames 40 --size 1600x1200 --scene Gallery --screenshot " +
                          shot.string() + " --data-dir " + dir.Path().string(),
                      log.string()),
              0)
        << ReadText(log);
    ASSERT_TRUE(std::filesystem::exists(shot)) << ReadText(log);
    const size_t species = Species::All().size();
    EXPECT_NE(ReadText(log).find("CreatureGallery: " + std::to_string(species) + " species"),
              std::string::npos)
        << ReadText(log);

    // The grid fills the picture's height; at 4:3 it is centred with a margin at each side.
    const int columns = CreatureGallery::COLUMNS;
    // The fort and the castle follow the creatures.
    const int rows = static_cast<int>((species + 2 + columns - 1) / columns);
    const double height = rows * CreatureGallery::CELL_HEIGHT + 0.6;
    const double width = height * 4.0 / 3.0;
    const double left = (width - columns * CreatureGallery::CELL_WIDTH) / 2.0 / width;
    const double cellW = CreatureGallery::CELL_WIDTH / width;
    const double cellH = CreatureGallery::CELL_HEIGHT / height;
    const double top = 0.3 / height;
    auto background = Near(92, 128, 82, 30);
    auto white = [](const Uint8* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    for (size_t i = 0; i < species + 2; ++i) {
        const double x0 = left + static_cast<double>(i % columns) * cellW;
        const double y0 = top + static_cast<double>(i / columns) * cellH;
        SCOPED_TRACE("cell " + std::to_string(i));
        // The creature in the upper part of its cell, its label's white text in the lower.
        const double notBackground =
            1.0 - PixelShare(shot, background, {x0 + cellW * 0.2, x0 + cellW * 0.8, y0, y0 + cellH * 0.75});
        EXPECT_GT(notBackground, 0.02);
        EXPECT_GT(PixelShare(shot, white, {x0, x0 + cellW, y0 + cellH * 0.75, y0 + cellH}), 0.005);
    }
}

}  // namespace
}  // namespace rv::test
