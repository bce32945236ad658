#include "ads/AdManagerDialogs.h"

#include <utility>

#include "platform/core/Engine.h"

namespace rv {

namespace {

void Show(platform::Handle<platform::GameObject>& panel, bool value) {
    if (platform::GameObject* o = panel.Get())
        o->SetActive(value);
}

}  // namespace

void AdManagerDialogs::HideAll() {
    for (auto* panel : {&loadingAd, &watchAdAlert, &watchAdNoInternet, &alertNoEnergy, &alertNoInternet})
        Show(*panel, false);
}

void AdManagerDialogs::ShowAd(Type type, std::function<void(bool)> askToWatchAd,
                              std::function<void()> cancelLoading) {
    HideAll();
    if (auto earlier = std::exchange(callbackAskToWatchAd, nullptr))
        earlier(false);
    if (auto earlier = std::exchange(callbackCancelLoading, nullptr))
        earlier();
    Show(type == Type::UnlockCharacter ? watchAdAlert : alertNoEnergy, true);
    callbackAskToWatchAd = std::move(askToWatchAd);
    callbackCancelLoading = std::move(cancelLoading);
}

void AdManagerDialogs::ShowNoInternet(Type type) {
    HideAll();
    Show(type == Type::UnlockCharacter ? watchAdNoInternet : alertNoInternet, true);
}

void AdManagerDialogs::OnShowAd() {
    HideAll();
    Show(loadingAd, true);
    if (auto answer = std::exchange(callbackAskToWatchAd, nullptr))
        answer(true);
}

void AdManagerDialogs::RemoveDialog() {
    GetEngine().Destroy(Owner());
}

void AdManagerDialogs::DetachCallbacks() {
    callbackAskToWatchAd = nullptr;
    callbackCancelLoading = nullptr;
}

void AdManagerDialogs::Start() {
    platform::Handle<AdManagerDialogs> self(this);
    for (auto& b : watchButtons)
        if (platform::Button* button = b.Get())
            button->onClick.Subscribe([self] {
                if (AdManagerDialogs* d = self.Get())
                    d->OnShowAd();
            });
    for (auto& b : closeButtons)
        if (platform::Button* button = b.Get())
            button->onClick.Subscribe([self] {
                if (AdManagerDialogs* d = self.Get())
                    d->RemoveDialog();
            });
}

void AdManagerDialogs::OnDestroy() {
    if (auto answer = std::exchange(callbackAskToWatchAd, nullptr))
        answer(false);
    if (auto cancel = std::exchange(callbackCancelLoading, nullptr))
        cancel();
}

void AdManagerDialogs::RemapReferences(const platform::CloneMap& map) {
    for (auto* panel : {&loadingAd, &watchAdAlert, &watchAdNoInternet, &alertNoEnergy, &alertNoInternet})
        map.Remap(*panel);
    for (auto& b : watchButtons)
        map.Remap(b);
    for (auto& b : closeButtons)
        map.Remap(b);
}

}  // namespace rv
