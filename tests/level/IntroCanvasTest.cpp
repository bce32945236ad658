/*
 * Confirms an intro panel while its loading object is still active, then again once that is
 * hidden: the first press may only switch the button off for a while, the second must call the
 * close callback exactly once.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "support/TestEngine.h"
#include "ui/IntroCanvas.h"

namespace rv::test {
namespace {

class IntroCanvasTest : public EngineTest {};

TEST_F(IntroCanvasTest, AnEarlyConfirmDoesNothingAndLeavesTheButtonUsable) {
    platform::GameObject& panel = S().CreateObject("Intro");
    auto& intro = panel.AddComponent<IntroCanvas>();
    platform::GameObject& loading = panel.CreateChild("Loading");
    intro.loading = loading;
    auto& next = panel.CreateChild("Confirm").AddComponent<platform::Button>();
    intro.goNext = next;
    int closed = 0;
    intro.OnClose([&] { ++closed; });
    Frames(1);

    next.onClick.Raise();
    EXPECT_FALSE(next.interactable) << "off while the press is handled";
    // Leaves time for the refused press to finish before the button is read again.
    Frames(30);
    EXPECT_TRUE(next.interactable) << "the level was not ready: the player may confirm again";
    EXPECT_EQ(closed, 0);

    loading.SetActive(false);
    next.onClick.Raise();
    Frames(90);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace rv::test
