// The rewarded-video requests, driven event by event through a scripted SDK: every sequence
// ends in exactly one result for each requester.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

namespace rv {
namespace {

using platform::Log;
using Result = AdManager::Result;
using State = AdManager::State;
using Type = AdManagerDialogs::Type;

// Answers nothing by itself; the test calls the listener.
struct ScriptedSdk : platform::IAdSdk, platform::IConsentManager {
    void RequestConsentInfoUpdate(const std::string&, platform::IConsentListener&) override {
        ++consentRequests;
    }
    bool ShouldShowConsentDialog() const override { return askForConsent; }
    void LoadConsentForm(platform::IConsentListener&) override { ++formLoads; }
    bool ShowConsentForm() override { return true; }
    void DisableLocationPermissionCheck() override {}
    void DisableStoragePermissionCheck() override {}
    void SetTesting(bool) override {}
    void SetLogLevelVerbose() override {}
    void SetUserAge(int) override {}
    void SetChildDirectedTreatment(bool) override {}
    void MuteVideosIfCallsMuted(bool) override {}
    void SetSharedAdsInstanceAcrossActivities(bool) override {}
    void SetUseSafeArea(bool) override {}
    void InitializeRewardedVideo(const std::string&,
                                 const std::optional<platform::ConsentRecord>& consent) override {
        ++initializations;
        initConsent = consent;
    }
    void SetRewardedVideoListener(platform::IRewardedVideoListener*) override {}
    bool IsRewardedVideoLoaded() const override { return loaded; }
    void CacheRewardedVideo() override { ++caches; }
    bool ShowRewardedVideo() override {
        ++shows;
        return showStarts;
    }
    void SetUserId(const std::string&) override {}

    bool askForConsent = false;
    bool loaded = false;
    bool showStarts = true;
    int consentRequests = 0;
    int formLoads = 0;
    int initializations = 0;
    std::optional<platform::ConsentRecord> initConsent;
    int caches = 0;
    int shows = 0;
};

enum class Step {
    Decline,      // the offer's "no" button removes the panel
    Accept,       // the offer's "watch" button
    RemovePanel,  // cancel on the loading panel, or closing the no-connection panel
    Connected,    // the connection check answers
    NotConnected,
    Loaded,  // SDK events
    FailedToLoad,
    Shown,
    ShowFailed,
    ClosedFinished,
    ClosedUnfinished,
    Finished,
    SecondRequest,  // another requester asks while this one is open
    SecondDeclines,
};

class AdManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        platform::GameObject& templ = S().CreateTemplate("AdDialogs");
        auto& dialogs = templ.AddComponent<AdManagerDialogs>();
        dialogs.loadingAd = templ.CreateChild("Loading");
        dialogs.watchAdAlert = templ.CreateChild("WatchAd");
        dialogs.watchAdNoInternet = templ.CreateChild("WatchAdNoInternet");
        dialogs.alertNoEnergy = templ.CreateChild("NoEnergy");
        dialogs.alertNoInternet = templ.CreateChild("NoEnergyNoInternet");
        manager = &S().CreateObject("AdManager").AddComponent<AdManager>();
        manager->dialogsTemplate = templ;
        manager->UseSdk(sdk, sdk);
        manager->SetConnectionCheck([this](std::function<void(bool)> done) -> std::function<void()> {
            connectionDone = std::move(done);
            return [this] { aborted = true; };
        });
        Frames(1);
    }

    std::function<void(Result)> Recorder(std::vector<Result>& into) {
        return [&into](Result r) { into.push_back(r); };
    }

    void Answer(bool connected) {
        auto done = std::exchange(connectionDone, nullptr);
        ASSERT_TRUE(done) << "no connection check is pending";
        done(connected);
    }

    void Run(Step step) {
        AdManagerDialogs* dialogs = manager->Dialogs();
        switch (step) {
            case Step::Decline:
            case Step::RemovePanel:
                ASSERT_TRUE(dialogs);
                dialogs->RemoveDialog();
                break;
            case Step::Accept:
                ASSERT_TRUE(dialogs);
                dialogs->OnShowAd();
                break;
            case Step::Connected:
                Answer(true);
                break;
            case Step::NotConnected:
                Answer(false);
                break;
            case Step::Loaded:
                manager->onRewardedVideoLoaded(false);
                break;
            case Step::FailedToLoad:
                manager->onRewardedVideoFailedToLoad();
                break;
            case Step::Shown:
                manager->onRewardedVideoShown();
                break;
            case Step::ShowFailed:
                manager->onRewardedVideoShowFailed();
                break;
            case Step::ClosedFinished:
                manager->onRewardedVideoClosed(true);
                break;
            case Step::ClosedUnfinished:
                manager->onRewardedVideoClosed(false);
                break;
            case Step::Finished:
                manager->onRewardedVideoFinished(1, "energy");
                break;
            case Step::SecondRequest:
                manager->ShowAd(Type::RestoreEnergy, Recorder(second));
                break;
            case Step::SecondDeclines:
                ASSERT_TRUE(dialogs);
                dialogs->RemoveDialog();
                break;
        }
        Frames(1);
        // An aborted check answers on a later poll, as the HTTP client does.
        if (aborted && connectionDone) {
            aborted = false;
            Answer(false);
            Frames(1);
        }
    }

    ScriptedSdk sdk;
    AdManager* manager = nullptr;
    std::function<void(bool)> connectionDone;
    bool aborted = false;
    std::vector<Result> first;
    std::vector<Result> second;
};

TEST_F(AdManagerTest, EveryEventSequenceEndsInOneResultPerRequester) {
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Result> first;
        std::vector<Result> second;
    };
    const Case cases[] = {
        {"declined", {S::Decline}, {Result::RefusedToWatch}, {}},
        {"no connection", {S::Accept, S::NotConnected, S::RemovePanel}, {Result::NoInternet}, {}},
        {"cancel during the check", {S::Accept, S::RemovePanel}, {Result::RefusedToLoad}, {}},
        {"cancel while loading", {S::Accept, S::Connected, S::RemovePanel}, {Result::RefusedToLoad}, {}},
        {"cancel after failed loads",
         {S::Accept, S::Connected, S::FailedToLoad, S::RemovePanel},
         {Result::RefusedToLoad},
         {}},
        {"watched: finished then closed",
         {S::Accept, S::Connected, S::Loaded, S::Shown, S::Finished, S::ClosedFinished},
         {Result::Success},
         {}},
        {"watched: closed finished",
         {S::Accept, S::Connected, S::Loaded, S::Shown, S::ClosedFinished},
         {Result::Success},
         {}},
        {"closed before the end",
         {S::Accept, S::Connected, S::Loaded, S::Shown, S::ClosedUnfinished},
         {Result::Interrupted},
         {}},
        {"show failed", {S::Accept, S::Connected, S::Loaded, S::ShowFailed}, {Result::FailedToShow}, {}},
        {"second request at the offer",
         {S::SecondRequest, S::SecondDeclines},
         {Result::Interrupted},
         {Result::RefusedToWatch}},
        {"second request while loading",
         {S::Accept, S::Connected, S::SecondRequest, S::Accept, S::Connected, S::Loaded, S::Shown,
          S::ClosedFinished},
         {Result::Interrupted},
         {Result::Success}},
        {"second request during the check",
         {S::Accept, S::SecondRequest, S::Decline},
         {Result::Interrupted},
         {Result::RefusedToWatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first.clear();
        second.clear();
        connectionDone = nullptr;
        aborted = false;
        manager->ShowAd(Type::UnlockCharacter, Recorder(first));
        Frames(1);
        for (Step step : c.steps)
            Run(step);
        Frames(3);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(manager->CurrentState(), State::Idle);
        EXPECT_EQ(manager->Dialogs(), nullptr);
    }
}

TEST_F(AdManagerTest, TheOfferPanelMatchesTheTypeAndTheNoConnectionVariantFollows) {
    for (Type type : {Type::RestoreEnergy, Type::UnlockCharacter}) {
        const bool unlock = type == Type::UnlockCharacter;
        manager->ShowAd(type, Recorder(first));
        AdManagerDialogs* d = manager->Dialogs();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->watchAdAlert->ActiveSelf(), unlock);
        EXPECT_EQ(d->alertNoEnergy->ActiveSelf(), !unlock);
        Run(Step::Accept);
        EXPECT_TRUE(d->loadingAd->ActiveSelf());
        Run(Step::NotConnected);
        EXPECT_EQ(d->watchAdNoInternet->ActiveSelf(), unlock);
        EXPECT_EQ(d->alertNoInternet->ActiveSelf(), !unlock);
        EXPECT_FALSE(d->loadingAd->ActiveSelf());
        Run(Step::RemovePanel);
    }
    EXPECT_EQ(first, (std::vector<Result>{Result::NoInternet, Result::NoInternet}));
}

TEST_F(AdManagerTest, AFailedLoadIsRetriedAtMostOnceASecond) {
    manager->ShowAd(Type::RestoreEnergy, Recorder(first));
    Run(Step::Accept);
    Run(Step::Connected);
    Frames(1);
    ASSERT_EQ(sdk.caches, 1);
    for (int i = 0; i < 55; ++i) {
        manager->onRewardedVideoFailedToLoad();
        Frames(1);
    }
    EXPECT_EQ(sdk.caches, 1) << "retried within the second";
    Frames(10);
    EXPECT_EQ(sdk.caches, 2);
    EXPECT_EQ(manager->CurrentState(), State::LoadingAd);
    EXPECT_TRUE(first.empty());
}

TEST_F(AdManagerTest, AVideoTheSdkAlreadyHoldsShowsWithoutLoading) {
    sdk.loaded = true;
    manager->ShowAd(Type::RestoreEnergy, Recorder(first));
    Run(Step::Accept);
    Run(Step::Connected);
    EXPECT_EQ(sdk.caches, 0);
    EXPECT_EQ(sdk.shows, 1);
    EXPECT_EQ(manager->CurrentState(), State::ShowingAd);
}

TEST_F(AdManagerTest, AShowThatDoesNotStartLoadsAgain) {
    sdk.showStarts = false;
    manager->ShowAd(Type::RestoreEnergy, Recorder(first));
    Run(Step::Accept);
    Run(Step::Connected);
    Run(Step::Loaded);
    Frames(1);
    EXPECT_EQ(sdk.shows, 1);
    EXPECT_EQ(sdk.caches, 2);
    EXPECT_EQ(manager->CurrentState(), State::LoadingAd);
}

TEST_F(AdManagerTest, TheDevelopmentSwitchCountsAConnectionAsAWatchedVideo) {
    manager->developmentMode = true;
    manager->ShowAd(Type::UnlockCharacter, Recorder(first));
    Run(Step::Accept);
    Run(Step::Connected);
    Frames(2);
    EXPECT_EQ(first, std::vector<Result>{Result::Success});
    EXPECT_EQ(sdk.caches, 0);
    EXPECT_EQ(manager->Dialogs(), nullptr);
}

TEST_F(AdManagerTest, ALaterManagerDestroysItself) {
    auto& later = S().CreateObject("AdManager2").AddComponent<AdManager>();
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_FALSE(later.Enabled());
}

// Consent: the SDK starts only once the consent question is settled, on every path.
class AdConsentTest : public AdManagerTest {
protected:
    void SetUp() override {}
    void Make(bool ask) {
        sdk.askForConsent = ask;
        manager = &S().CreateObject("AdManager").AddComponent<AdManager>();
        manager->UseSdk(sdk, sdk);
        Frames(1);
        ASSERT_EQ(sdk.consentRequests, 1);
    }
};

TEST_F(AdConsentTest, NoFormNeededInitialisesWithTheRecord) {
    Make(false);
    manager->onConsentInfoUpdated({"PERSONALIZED"});
    EXPECT_EQ(sdk.formLoads, 0);
    EXPECT_EQ(sdk.initializations, 1);
    ASSERT_TRUE(sdk.initConsent);
    EXPECT_EQ(sdk.initConsent->status, "PERSONALIZED");
}

TEST_F(AdConsentTest, TheFormDelaysInitialisationUntilItClosesOrFails) {
    struct Case {
        const char* name;
        std::function<void(AdManager&)> end;
        std::string consent;
    };
    const Case cases[] = {
        {"closed", [](AdManager& m) { m.onConsentFormClosed({"NON_PERSONALIZED"}); }, "NON_PERSONALIZED"},
        {"form error",
         [](AdManager& m) {
             m.onConsentFormError({"no webview", 1});
         },
         "UNKNOWN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        sdk = ScriptedSdk{};
        Make(true);
        manager->onConsentInfoUpdated({"UNKNOWN"});
        manager->onConsentFormLoaded();
        manager->onConsentFormOpened();
        EXPECT_EQ(sdk.formLoads, 1);
        EXPECT_EQ(sdk.initializations, 0);
        c.end(*manager);
        EXPECT_EQ(sdk.initializations, 1);
        EXPECT_EQ(sdk.initConsent->status, c.consent);
    }
}

TEST_F(AdConsentTest, EveryFailedConsentUpdateStillStartsTheSdk) {
    Make(true);
    manager->onFailedToUpdateConsentInfo(nullptr);
    EXPECT_EQ(sdk.initializations, 1);
    EXPECT_FALSE(sdk.initConsent) << "no record: initialised with consent given";
    const platform::ConsentError error{"timeout", 2};
    manager->onFailedToUpdateConsentInfo(&error);
    EXPECT_EQ(sdk.initializations, 2);
    EXPECT_TRUE(Log::Instance().Contains("onFailedToUpdateConsentInfo - NETWORKING"));
}

}  // namespace
}  // namespace rv
