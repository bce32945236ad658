// The desktop stand-in for the advertising SDK: a consent form asked once and remembered, and a
// video that reports its events from later frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/DesktopAdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

namespace rv::platform {
namespace {

struct Recorder : IConsentListener, IRewardedVideoListener {
    void onConsentInfoUpdated(const ConsentRecord& c) override { events.push_back("info " + c.status); }
    void onFailedToUpdateConsentInfo(const ConsentError*) override { events.push_back("info failed"); }
    void onConsentFormLoaded() override { events.push_back("form loaded"); }
    void onConsentFormError(const ConsentError&) override { events.push_back("form error"); }
    void onConsentFormOpened() override { events.push_back("form opened"); }
    void onConsentFormClosed(const ConsentRecord& c) override { events.push_back("form closed " + c.status); }
    void onRewardedVideoLoaded(bool) override { events.push_back("loaded"); }
    void onRewardedVideoFailedToLoad() override { events.push_back("failed to load"); }
    void onRewardedVideoShowFailed() override { events.push_back("show failed"); }
    void onRewardedVideoShown() override { events.push_back("shown"); }
    void onRewardedVideoClosed(bool finished) override {
        events.push_back(finished ? "closed finished" : "closed");
    }
    void onRewardedVideoFinished(double, const std::string&) override { events.push_back("finished"); }
    void onRewardedVideoExpired() override {}
    void onRewardedVideoClicked() override {}
    std::vector<std::string> events;
};

class DesktopAdSdkTest : public test::EngineTest {
protected:
    DesktopAdSdk& Make() {
        DesktopAdSdk& sdk = S().CreateObject("Sdk").AddComponent<DesktopAdSdk>();
        E().DontDestroyOnLoad(sdk.Owner());
        return sdk;
    }
    Button* Find(const char* name) {
        for (Button* b : E().FindObjectsOfType<Button>())
            if (b->Owner().Name() == name)
                return b;
        return nullptr;
    }
    Recorder listener;
};

TEST_F(DesktopAdSdkTest, TheConsentFormAsksOnceAndTheAnswerIsRemembered) {
    DesktopAdSdk* sdk = &Make();
    sdk->RequestConsentInfoUpdate("key", listener);
    EXPECT_TRUE(listener.events.empty()) << "answers come on a later frame";
    Frames(1);
    ASSERT_TRUE(sdk->ShouldShowConsentDialog());
    sdk->LoadConsentForm(listener);
    Frames(1);
    ASSERT_TRUE(sdk->ShowConsentForm());
    Frames(1);
    ASSERT_TRUE(Find(DesktopAdSdk::DECLINE_BUTTON));
    Find(DesktopAdSdk::DECLINE_BUTTON)->onClick.Raise();
    Frames(2);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"info UNKNOWN", "form loaded", "form opened",
                                                         "form closed NON_PERSONALIZED"}));
    EXPECT_FALSE(Find(DesktopAdSdk::DECLINE_BUTTON)) << "the form has gone";

    RestartEngine();
    listener.events.clear();
    sdk = &Make();
    sdk->RequestConsentInfoUpdate("key", listener);
    Frames(1);
    EXPECT_FALSE(sdk->ShouldShowConsentDialog());
    EXPECT_EQ(listener.events, std::vector<std::string>{"info NON_PERSONALIZED"});
}

TEST_F(DesktopAdSdkTest, AVideoPlaysToItsEndOrIsClosedEarly) {
    DesktopAdSdk& sdk = Make();
    sdk.SetRewardedVideoListener(&listener);
    sdk.CacheRewardedVideo();
    Frames(1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"failed to load"}) << "not initialised";
    sdk.InitializeRewardedVideo("key", std::nullopt);
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        listener.events.clear();
        sdk.CacheRewardedVideo();
        Frames(static_cast<int>(DesktopAdSdk::LOAD_SECONDS * 60) + 2);
        ASSERT_TRUE(sdk.IsRewardedVideoLoaded());
        ASSERT_TRUE(sdk.ShowRewardedVideo());
        EXPECT_FALSE(sdk.IsRewardedVideoLoaded()) << "a video shows once";
        Frames(2);
        EXPECT_TRUE(sdk.VideoPlaying());
        if (watch) {
            Frames(static_cast<int>(DesktopAdSdk::VIDEO_SECONDS * 60) + 5);
            EXPECT_EQ(listener.events,
                      (std::vector<std::string>{"loaded", "shown", "finished", "closed finished"}));
        } else {
            Find(DesktopAdSdk::CLOSE_BUTTON)->onClick.Raise();
            Frames(2);
            EXPECT_EQ(listener.events, (std::vector<std::string>{"loaded", "shown", "closed"}));
        }
        EXPECT_FALSE(sdk.VideoPlaying());
    }
    EXPECT_FALSE(sdk.ShowRewardedVideo()) << "nothing loaded";
}

TEST_F(DesktopAdSdkTest, TheFailureModesFromTheSettings) {
    DesktopAdSdk& sdk = Make();
    sdk.SetRewardedVideoListener(&listener);
    sdk.InitializeRewardedVideo("key", std::nullopt);
    E().GetSettings().Set(DesktopAdSdk::MODE_SETTING, "no_fill");
    sdk.CacheRewardedVideo();
    Frames(40);
    E().GetSettings().Set(DesktopAdSdk::MODE_SETTING, "show_fails");
    sdk.CacheRewardedVideo();
    Frames(40);
    ASSERT_TRUE(sdk.ShowRewardedVideo());
    Frames(2);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"failed to load", "loaded", "show failed"}));
    EXPECT_FALSE(sdk.VideoPlaying());
}

}  // namespace
}  // namespace rv::platform
