#include "ui/IntroCanvas.h"

#include <utility>

#include "ads/AdManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "profile/EnergyManager.h"

namespace rv {

void IntroCanvas::OnClose(std::function<void()> callback) {
    onCloseCallbacks.push_back(std::move(callback));
}

void IntroCanvas::Close() {
    if (closing)
        return;
    // Set before the wait starts, so a second call during that second cannot start another Closing
    // routine.
    closing = true;
    StartRoutine(Closing());
}

void IntroCanvas::Start() {
    platform::Handle<IntroCanvas> self(this);
    if (platform::Button* next = goNext.Get())
        next->onClick.Subscribe([self] {
            if (IntroCanvas* intro = self.Get())
                intro->StartRoutine(intro->Confirm());
        });
    if (platform::Button* back = goBack.Get())
        back->onClick.Subscribe([self] {
            if (IntroCanvas* intro = self.Get())
                intro->StartRoutine(intro->GoBack());
        });
}

void IntroCanvas::Update() {
    platform::Button* back = goBack.Get();
    // GoBack turns the button off before its delay, so this check also keeps a repeated back key
    // from starting a second scene load.
    if (back && back->IsInteractable() && platform::Input::Of(GetEngine()).BackPressed())
        StartRoutine(GoBack());
}

platform::Routine IntroCanvas::Confirm() {
    if (platform::Button* next = goNext.Get())
        next->interactable = false;
    co_await platform::WaitSeconds(CLICK_DELAY);
    // Still preparing: nothing happens, and the button comes back so the player can confirm
    // once the level is ready (left off, an early press would strand the player here).
    if (const platform::GameObject* indicator = loading.Get(); indicator && indicator->ActiveSelf()) {
        if (platform::Button* next = goNext.Get())
            next->interactable = true;
        co_return;
    }
    if (!nextScene.empty()) {
        GetEngine().LoadSceneAsync(nextScene);
        co_return;
    }
    EnergyIndicator* indicator = energyIndicator.Get();
    const EnergyManager* energy = EnergyManager::Instance();
    if (!energy || !indicator || !indicator->IsActiveAndEnabled()) {
        Close();
        co_return;
    }
    if (energy->PlayerEnergy().energy >= nextSceneEnergyCost)
        StartRoutine(PayAndClose(*indicator));
    else
        OfferVideo(*indicator);
}

platform::Routine IntroCanvas::PayAndClose(EnergyIndicator& indicator) {
    indicator.ReduceEnergy(nextSceneEnergyCost);
    co_await platform::WaitSeconds(PAID_DELAY);
    Close();
}

namespace {

void Pulsate(EnergyIndicator& indicator, bool value) {
    if (auto* animator = indicator.Owner().GetComponent<platform::Animator>())
        animator->SetBool(EnergyIndicator::PULSATE, value);
}

}  // namespace

void IntroCanvas::OfferVideo(EnergyIndicator& indicator) {
    Pulsate(indicator, true);
    platform::Handle<IntroCanvas> self(this);
    platform::Handle<EnergyIndicator> bar(&indicator);
    auto onResult = [self, bar](AdManager::Result result) {
        IntroCanvas* intro = self.Get();
        if (!intro)
            return;
        if (platform::Button* next = intro->goNext.Get())
            next->interactable = true;
        EnergyIndicator* indicator = bar.Get();
        if (indicator)
            Pulsate(*indicator, false);
        if (result == AdManager::Result::Success) {
            // The player confirms again, now with a full bar.
            if (indicator)
                indicator->Recharge();
            return;
        }
        platform::Log::Info(std::string("ShowAd Failed ") + AdManager::Name(result));
    };
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        platform::Log::Info("ShowAd Failed: no ad manager");
        onResult(AdManager::Result::FailedToShow);
        return;
    }
    ads->ShowAd(AdManagerDialogs::Type::RestoreEnergy, std::move(onResult));
}

platform::Routine IntroCanvas::GoBack() {
    if (platform::Button* back = goBack.Get())
        back->interactable = false;
    co_await platform::WaitSeconds(CLICK_DELAY);
    if (!prevScene.empty())
        GetEngine().LoadSceneAsync(prevScene);
}

platform::Routine IntroCanvas::Closing() {
    co_await platform::WaitSeconds(CLOSE_DELAY);
    // A callback may register another; each runs once.
    std::vector<std::function<void()>> callbacks = std::move(onCloseCallbacks);
    onCloseCallbacks.clear();
    // Walks the local list, so a callback that calls OnClose adds to the member and cannot
    // invalidate this loop. Empty functions are skipped, since calling one would throw.
    for (auto& callback : callbacks)
        if (callback)
            callback();
    // Hiding comes last, so the callbacks run while the panel is still active.
    Owner().SetActive(false);
}

void IntroCanvas::RemapReferences(const platform::CloneMap& map) {
    map.Remap(goNext);
    map.Remap(goBack);
    map.Remap(loading);
    map.Remap(energyIndicator);
}

}  // namespace rv
