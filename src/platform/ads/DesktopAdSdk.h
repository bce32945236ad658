// The advertising SDK and consent manager on desktop: no network, no real videos. A video
// "loads" in half a second and plays as a screen of a few seconds with a progress bar and a
// close button; closing early reports an unfinished video. The consent form asks once and
// the answer is kept in the preferences store. The setting "ads_stand_in" picks a behaviour
// for trying the failure paths: "normal", "no_fill" (every load fails) or "show_fails".
// The setting "ads_stand_in_consent" answers the consent form in advance (scripted runs).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace rv::platform {

class Image;

class DesktopAdSdk final : public ComponentOf<DesktopAdSdk>, public IAdSdk, public IConsentManager {
public:
    static constexpr float LOAD_SECONDS = 0.5f;
    static constexpr float VIDEO_SECONDS = 3.0f;
    static constexpr const char* CONSENT_KEY = "AdConsentStatus";
    static constexpr const char* MODE_SETTING = "ads_stand_in";
    static constexpr const char* CONSENT_SETTING = "ads_stand_in_consent";
    // Object names a script can click.
    static constexpr const char* CLOSE_BUTTON = "AdVideoClose";
    static constexpr const char* ACCEPT_BUTTON = "AdConsentAccept";
    static constexpr const char* DECLINE_BUTTON = "AdConsentDecline";

    DesktopAdSdk() = default;
    DesktopAdSdk(const DesktopAdSdk&) : DesktopAdSdk() {}

    // IConsentManager
    void RequestConsentInfoUpdate(const std::string& appKey, IConsentListener& listener) override;
    bool ShouldShowConsentDialog() const override;
    void LoadConsentForm(IConsentListener& listener) override;
    bool ShowConsentForm() override;

    // IAdSdk
    void DisableLocationPermissionCheck() override {}
    void DisableStoragePermissionCheck() override {}
    void SetTesting(bool) override {}
    void SetLogLevelVerbose() override {}
    void SetUserAge(int) override {}
    void SetChildDirectedTreatment(bool) override {}
    void MuteVideosIfCallsMuted(bool) override {}
    void SetSharedAdsInstanceAcrossActivities(bool) override {}
    void SetUseSafeArea(bool) override {}
    void InitializeRewardedVideo(const std::string& appKey,
                                 const std::optional<ConsentRecord>& consent) override;
    void SetRewardedVideoListener(IRewardedVideoListener* value) override { videoListener = value; }
    bool IsRewardedVideoLoaded() const override { return loaded; }
    void CacheRewardedVideo() override;
    bool ShowRewardedVideo() override;
    void SetUserId(const std::string&) override {}

    bool Initialized() const { return initialized; }
    bool VideoPlaying() const { return screen.Get() != nullptr; }

    // Real time: a video plays on while the game is paused.
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        double at;
        uint64_t frame;
        std::function<void()> event;
    };
    void Later(float seconds, std::function<void()> event);
    void ToVideoListener(std::function<void(IRewardedVideoListener&)> event);
    std::string Mode() const;
    std::optional<std::string> StoredConsent() const;
    void AnswerConsent(const std::string& status);
    void BuildVideoScreen();
    void CloseVideo();

    std::vector<Pending> pending;
    IRewardedVideoListener* videoListener = nullptr;
    IConsentListener* consentListener = nullptr;
    bool initialized = false;
    bool loading = false;
    bool loaded = false;
    bool formLoaded = false;
    float played = 0.0f;
    Handle<GameObject> screen;
    Handle<Image> progress;
    Handle<GameObject> form;
};

}  // namespace rv::platform
