// The leaderboard rows' medal widget, and a level cell's look where the tables say nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "ui/HudTest.h"
#include "ui/LevelCell.h"
#include "ui/Medal.h"
#include "ui/MedalCell.h"

namespace rv::test {
namespace {

using platform::GameObject;

// Drives a Medal through SetState and SetCurrentPlayerState and reads the outcome off the Image on
// the same object, as a sprite and a colour. A second test activates a LevelCell for a level whose
// profile entry holds only a best time, and checks that its text and face stay as built.
class MedalTest : public HudTest {};

TEST_F(MedalTest, ShowsTheMedalInTheEnabledColourAndNoneInTheDisabledOne) {
    GameObject& root = MakeCanvas().Owner();
    GameObject& o = Place(root, "medal", {100, 100}, {64, 64});
    auto& image = o.AddComponent<platform::Image>();
    auto& medal = o.AddComponent<Medal>();
    medal.gold = std::make_shared<platform::Sprite>(platform::Texture::Solid(2, 2, 0xffd700ff));
    medal.silver = std::make_shared<platform::Sprite>(platform::Texture::Solid(2, 2, 0xc0c0c0ff));
    medal.bronze = std::make_shared<platform::Sprite>(platform::Texture::Solid(2, 2, 0xcd7f32ff));
    struct Case {
        LevelState state;
        std::shared_ptr<platform::Sprite> sprite;
        platform::Color color;
    };
    // The rows share one widget and run in this order: the unknown value 7 follows bronze, so an
    // untouched image still shows medal.bronze. Silver after noMedal proves that the enabled
    // colour comes back.
    const std::vector<Case> cases{
        {LevelState::gold, medal.gold, medal.EnabledColor},
        {LevelState::noMedal, MedalCell::Blank(), medal.DisabledColor},
        {LevelState::silver, medal.silver, medal.EnabledColor},
        {LevelState::bronze, medal.bronze, medal.EnabledColor},
        // A stored value the game does not know changes nothing.
        {static_cast<LevelState>(7), medal.bronze, medal.EnabledColor},
    };
    for (const Case& c : cases) {
        medal.SetState(c.state);
        EXPECT_EQ(image.sprite, c.sprite) << static_cast<int>(c.state);
        EXPECT_EQ(image.color, c.color) << static_cast<int>(c.state);
    }
    // Here the state is looked up in the profile by level id, replacing the bronze the loop left
    // behind.
    ProfileLevel("Level2").currentState = LevelState::silver;
    medal.currentLevelID = "Level2";
    medal.SetCurrentPlayerState();
    EXPECT_EQ(image.sprite, medal.silver);
    // An id the test gave no profile entry must clear the silver, not keep it.
    medal.currentLevelID = "NoSuchLevel";
    medal.SetCurrentPlayerState();
    EXPECT_EQ(image.sprite, MedalCell::Blank());
}

TEST_F(MedalTest, ALevelWithoutMedalTimesKeepsItsTimeText) {
    ProfileLevel("Bonus").bestTime = 42.0f;
    GameObject& root = MakeCanvas().Owner();
    GameObject& o = Place(root, "cell", {300, 300}, {200, 200});
    // The cell is wired while inactive, so activation finds its level id, face and time text in
    // place.
    o.SetActive(false);
    auto& cell = o.AddComponent<LevelCell>();
    cell.levelID = "Bonus";
    auto& face = Place(o, "face", {100, 100}, {200, 200});
    face.AddComponent<platform::Image>();
    face.AddComponent<platform::Button>();
    auto& time = Place(o, "time", {100, 20}, {200, 40}).AddComponent<platform::Text>();
    time.text = "as the scene has it";
    cell.time = time;
    o.SetActive(true);
    EXPECT_EQ(time.text, "as the scene has it");
    EXPECT_EQ(face.GetComponent<platform::Image>()->color, platform::Color::White());
}

}  // namespace
}  // namespace rv::test
