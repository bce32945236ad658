// The intro's energy payment and its video offer, with the real energy manager, the ad
// manager and the desktop stand-in SDK playing its video; and the energy bar's drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "platform/ads/DesktopAdSdk.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "profile/EnergyManager.h"
#include "support/TestEngine.h"
#include "ui/AdDialogs.h"
#include "ui/EnergyIndicator.h"
#include "ui/IntroCanvas.h"
#include "ui/UiFactory.h"

namespace rv {
namespace {

using platform::Log;

struct FakeClock : IClock {
    int64_t now = 1'700'000'000;
    int64_t UnixSeconds() const override { return now; }
};

class EnergyInPlayTest : public test::EngineTest {
protected:
    void SetUp() override {
        E().GetSettings().Set(platform::DesktopAdSdk::CONSENT_SETTING, "PERSONALIZED");
        auto& energyManager = S().CreateObject("EnergyManager").AddComponent<EnergyManager>();
        energyManager.SetClock(clock);
        energy = &energyManager;
        platform::GameObject& dialogs = AdDialogs::BuildTemplate(S());
        ads = &S().CreateObject("AdManager").AddComponent<AdManager>();
        ads->dialogsTemplate = dialogs;
        ads->SetConnectionCheck([](std::function<void(bool)> done) -> std::function<void()> {
            done(true);
            return {};
        });
        platform::GameObject& panel = UiFactory::Canvas(S(), "IntroCanvas");
        intro = &panel.AddComponent<IntroCanvas>();
        intro->nextSceneEnergyCost = COST;
        next = &UiFactory::Button(panel, "Confirm", "", {0.5f, 0.5f}, {0.0f, 0.0f});
        intro->goNext = *next;
        indicator = &EnergyIndicator::Build(panel, {1.0f, 1.0f}, {-100.0f, -100.0f});
        intro->energyIndicator = *indicator;
        intro->OnClose([this] { ++closed; });
    }

    void Store(int value) {
        E().Prefs().SetInt("PlayerEnergyValue", value);
        E().Prefs().SetString("PlayerEnergyTimeUpdate", std::to_string(clock->now));
        E().Prefs().Flush();
    }
    int Energy() { return energy->PlayerEnergy().energy; }
    bool Pulsating() { return indicator->Owner().GetComponent<platform::Animator>()->GetBool("PulsateIcon"); }
    void Click(const char* name) {
        platform::GameObject* o = nullptr;
        for (AdManagerDialogs* d : E().FindObjectsOfType<AdManagerDialogs>())
            for (platform::Button* b : d->Owner().GetComponentsInChildren<platform::Button>())
                if (b->Owner().Name() == name && b->IsInteractable())
                    o = &b->Owner();
        ASSERT_TRUE(o) << name << " is not on screen";
        o->GetComponent<platform::Button>()->onClick.Raise();
    }
    void Confirm() {
        ASSERT_TRUE(next->IsInteractable());
        next->onClick.Raise();
        Frames(20);
    }

    static constexpr int COST = 10;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    EnergyManager* energy = nullptr;
    AdManager* ads = nullptr;
    IntroCanvas* intro = nullptr;
    platform::Button* next = nullptr;
    EnergyIndicator* indicator = nullptr;
    int closed = 0;
};

TEST_F(EnergyInPlayTest, EnergyEqualToTheCostIsSpentAndTheLevelStarts) {
    Store(COST);
    Frames(2);
    EXPECT_EQ(indicator->valueText->text, std::to_string(COST));
    Confirm();
    EXPECT_EQ(Energy(), 0);
    Frames(90);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(indicator->valueText->text, "0");
}

TEST_F(EnergyInPlayTest, TooLittleEnergyOffersAVideoThatRefillsIt) {
    Store(COST - 1);
    Frames(5);
    Confirm();
    EXPECT_EQ(Energy(), COST - 1) << "nothing is spent";
    EXPECT_TRUE(Pulsating());
    EXPECT_FALSE(next->IsInteractable()) << "off while the offer is open";
    Click(AdDialogs::WATCH_BUTTON);
    // Loading, then the stand-in's video of a few seconds.
    Frames(static_cast<int>((platform::DesktopAdSdk::LOAD_SECONDS + platform::DesktopAdSdk::VIDEO_SECONDS) *
                            60) +
           30);
    EXPECT_TRUE(Log::Instance().Contains("InvokeCallback - Success"));
    EXPECT_EQ(Energy(), EnergyManager::MAX_ENERGY);
    EXPECT_FALSE(Pulsating());
    EXPECT_EQ(closed, 0) << "the player confirms again";
    Confirm();
    Frames(90);
    EXPECT_EQ(Energy(), EnergyManager::MAX_ENERGY - COST);
    EXPECT_EQ(closed, 1);
}

TEST_F(EnergyInPlayTest, ARefusedOrCutShortVideoChangesNothingAndTheButtonComesBack) {
    Store(COST - 1);
    Frames(5);
    Confirm();
    Click(AdDialogs::DECLINE_BUTTON);
    Frames(3);
    EXPECT_TRUE(Log::Instance().Contains("ShowAd Failed RefusedToWatch"));
    EXPECT_TRUE(next->IsInteractable());
    EXPECT_FALSE(Pulsating());

    Confirm();
    Click(AdDialogs::WATCH_BUTTON);
    Frames(static_cast<int>(platform::DesktopAdSdk::LOAD_SECONDS * 60) + 30);
    platform::GameObject* close = nullptr;
    for (platform::Button* b : E().FindObjectsOfType<platform::Button>())
        if (b->Owner().Name() == platform::DesktopAdSdk::CLOSE_BUTTON)
            close = &b->Owner();
    ASSERT_TRUE(close) << "the video is playing";
    close->GetComponent<platform::Button>()->onClick.Raise();
    Frames(5);
    EXPECT_TRUE(Log::Instance().Contains("ShowAd Failed Interrupted"));
    EXPECT_EQ(Energy(), COST - 1);
    EXPECT_TRUE(next->IsInteractable());
    EXPECT_EQ(closed, 0);
}

TEST_F(EnergyInPlayTest, TheBarShowsTheStoredEnergyAndFadesTheBandJustSpent) {
    const float h = 360.0f;
    struct Case {
        int energy;
        float padding;
    };
    for (const Case c : {Case{50, 0.0f}, Case{25, h / 2}, Case{0, h}, Case{80, 0.0f}}) {
        SCOPED_TRACE(c.energy);
        Store(c.energy);
        Frames(1);
        EXPECT_FLOAT_EQ(indicator->TopPadding(), c.padding);
        EXPECT_FLOAT_EQ(indicator->fillMask->GetComponent<platform::RectTransform>()->sizeDelta.y,
                        h - c.padding);
    }
    Store(5);
    Frames(1);
    indicator->ReduceEnergy(10);
    EXPECT_EQ(Energy(), 0);
    EXPECT_FLOAT_EQ(indicator->TopPadding(), h);
    ASSERT_TRUE(indicator->fadeMask->ActiveSelf());
    const auto* band = indicator->fadeMask->GetComponent<platform::RectTransform>();
    EXPECT_FLOAT_EQ(band->sizeDelta.y, h / 10) << "the five units spent";
    EXPECT_FLOAT_EQ(band->anchoredPosition.y, 0.0f);
    EXPECT_EQ(indicator->valueText->text, "5") << "the number follows a moment later";
    Frames(60);
    EXPECT_EQ(indicator->valueText->text, "0");
    EXPECT_FALSE(indicator->fadeMask->ActiveSelf()) << "hidden once the fade is over";
}

}  // namespace
}  // namespace rv
