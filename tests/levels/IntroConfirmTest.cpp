// A tap on the intro's Confirm that is handled while the level still prepares must not strand
// the player: the button comes back, the tap once the level is ready starts it, and the run
// starts and is paid for once.
#include <gtest/gtest.h>

#include <string>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level.h"
#include "levels/LevelPlayTest.h"
#include "levels/LevelSceneLoader.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "profile/EnergyManager.h"
#include "ui/IntroCanvas.h"

namespace rv::test {
namespace {

class IntroConfirmTest : public LevelPlayTest {
protected:
    IntroConfirmTest() {
        // Full energy, so the cost is paid from the bar rather than offered as a video.
        E().Prefs().SetInt("PlayerEnergyValue", 50);
        S().CreateObject("EnergyManager").AddComponent<EnergyManager>();
        Frames(1);
    }
    Level* LoadedLevel() {
        platform::GameObject* o = S().Find("Level");
        return o ? o->GetComponent<Level>() : nullptr;
    }
    platform::Button& ConfirmButton() { return *S().Find("Confirm")->GetComponent<platform::Button>(); }
};

// Headless, a level is ready after a handful of frames whatever their length; a phone that
// takes a quarter second a frame while the level loads sees the early tap's click delay run
// out before that.
TEST_F(IntroConfirmTest, AnEarlyTapLeavesConfirmUsableAndTheLaterTapStartsTheLevelOnce) {
    constexpr float SLOW_FRAME = 0.25f;
    static_assert(SLOW_FRAME > IntroCanvas::CLICK_DELAY);
    for (const char* id : {"Level1", "Level3"}) {
        SCOPED_TRACE(id);
        const std::string scene = id;
        E().RegisterScene(scene, [scene](platform::Scene& s) {
            LevelSceneLoader::Build(s, LevelSceneLoader::SceneAddress(scene));
        });
        CrossSceneParameters<LevelStart>::SetParam({PlayMode::Story, scene});
        ASSERT_TRUE(E().LoadScene(scene));
        platform::Log::Instance().Clear();
        // The intro's layout is placed on the first frame.
        Frames(1);
        Level* level = LoadedLevel();
        ASSERT_NE(level, nullptr);
        IntroCanvas& intro = *level->loadingScreen;
        const int energyBefore = EnergyManager::Instance()->PlayerEnergy().energy;

        ClickOn("Confirm");
        E().Step(SLOW_FRAME);
        ASSERT_NE(level->spawnerPreCacheJobs, -1) << "the level was ready before the tap was handled";
        EXPECT_TRUE(ConfirmButton().interactable) << "turned away, the button must come back";
        ASSERT_TRUE(FramesUntil([&] { return level->spawnerPreCacheJobs == -1; }, 600));
        EXPECT_FALSE(intro.IsClosing()) << "nothing happens for the early tap";

        ClickOn("Confirm");
        ASSERT_TRUE(FramesUntil([&] { return !intro.Owner().ActiveSelf(); }, 180));
        ClickOn("TutorialClose");
        ASSERT_TRUE(FramesUntil([&] { return level->IsReady(); }, 120));
        Frames(60);
        EXPECT_EQ(platform::Log::Instance().Count("StartLevel"), 1u);
        EXPECT_GT(intro.nextSceneEnergyCost, 0);
        EXPECT_EQ(EnergyManager::Instance()->PlayerEnergy().energy, energyBefore - intro.nextSceneEnergyCost)
            << "paid once";
    }
}

}  // namespace
}  // namespace rv::test
