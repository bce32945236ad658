// `ravenous --scene TrapGallery`: every trap of the game and a castle's danger zone on one map,
// imported like a level. It plays without an error, and the picture after the bombard's first
// shell, with the zone's warning fading in, matches its reference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

TEST(TrapGalleryTest, TheGalleryPlaysEveryTrapAndMatchesItsReference) {
    if (!std::filesystem::exists(Game()))
        GTEST_SKIP() << "the game is not built";
    ScratchDir dir;
    const auto input = dir.Path() / "play.json";
    // The level's tutorial follows its intro.
    std::ofstream(input)
        << R"({"steps": [{"frame": 5, "click": "Confirm"}, {"frame": 90, "click": "TutorialClose"}]})";
    const auto shot = dir.Path() / "gallery.png";
    const auto log = dir.Path() / "gallery.log";
    ASSERT_EQ(RunGame("--scene TrapGallery --headless --frames 300 --size 640x360 --input " + input.string() +
                          " --settings " + OfflineSettings(dir.Path()).string() + " --data-dir " +
                          dir.Path().string() + " --screenshot " + shot.string(),
                      log),
              0)
        << ReadText(log);
    const std::string text = ReadText(log);
    EXPECT_NE(text.find("StartLevel"), std::string::npos) << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    EXPECT_EQ(text.find("TrapsSetup"), std::string::npos) << "every trap found its parts:\n" << text;
    // The acid pool's green and the points zone's gold are on screen.
    EXPECT_GT(PixelShare(shot, [](const Uint8* p) { return p[1] > 150 && p[0] < 150 && p[2] < 90; }), 0.005);
    EXPECT_GT(PixelShare(shot, Near(210, 170, 40, 30)), 0.001);
    ExpectMatchesReference(shot, "trap_gallery_reference.png");
}

}  // namespace
}  // namespace rv::test
