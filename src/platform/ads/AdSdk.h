// The advertising SDK (rewarded video only) and its consent manager, as the game sees them: an
// Android SDK fills these on the phone, DesktopAdSdk stands in for both elsewhere. Every
// listener call arrives on the main thread, from a later frame than the call that caused it.
#pragma once

#include <optional>
#include <string>

namespace rv::platform {

// A consent manager's record of what the player agreed to.
struct ConsentRecord {
    // "PERSONALIZED", "NON_PERSONALIZED", "PARTLY_PERSONALIZED" or "UNKNOWN".
    std::string status;
};

struct ConsentError {
    std::string reason;
    // 0 unknown, 1 internal, 2 networking, 3 inconsistent API use.
    int code = 0;
};

class IConsentListener {
public:
    virtual ~IConsentListener() = default;
    virtual void onConsentInfoUpdated(const ConsentRecord& consent) = 0;
    // `error` may be null.
    virtual void onFailedToUpdateConsentInfo(const ConsentError* error) = 0;
    virtual void onConsentFormLoaded() = 0;
    virtual void onConsentFormError(const ConsentError& error) = 0;
    virtual void onConsentFormOpened() = 0;
    virtual void onConsentFormClosed(const ConsentRecord& consent) = 0;
};

class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoClicked() = 0;
};

class IConsentManager {
public:
    virtual ~IConsentManager() = default;
    virtual void RequestConsentInfoUpdate(const std::string& appKey, IConsentListener& listener) = 0;
    virtual bool ShouldShowConsentDialog() const = 0;
    // Builds the form with `listener` and loads it; onConsentFormLoaded or onConsentFormError follows.
    virtual void LoadConsentForm(IConsentListener& listener) = 0;
    // False when no form has loaded.
    virtual bool ShowConsentForm() = 0;
};

class IAdSdk {
public:
    virtual ~IAdSdk() = default;
    virtual void DisableLocationPermissionCheck() = 0;
    virtual void DisableStoragePermissionCheck() = 0;
    virtual void SetTesting(bool on) = 0;
    virtual void SetLogLevelVerbose() = 0;
    virtual void SetUserAge(int age) = 0;
    virtual void SetChildDirectedTreatment(bool on) = 0;
    virtual void MuteVideosIfCallsMuted(bool on) = 0;
    virtual void SetSharedAdsInstanceAcrossActivities(bool on) = 0;
    virtual void SetUseSafeArea(bool on) = 0;
    // With a consent record when there is one, else with the consent flag set to true.
    virtual void InitializeRewardedVideo(const std::string& appKey,
                                         const std::optional<ConsentRecord>& consent) = 0;
    virtual void SetRewardedVideoListener(IRewardedVideoListener* listener) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void CacheRewardedVideo() = 0;
    // Whether the video started.
    virtual bool ShowRewardedVideo() = 0;
    virtual void SetUserId(const std::string& id) = 0;
};

}  // namespace rv::platform
