// The bridge to the advertising SDK and its consent manager. At start it obtains the consent
// (showing the form when the manager asks for it) and initialises the SDK. A request shows an
// offer, checks the connection, has the SDK load and show a rewarded video, and reports one
// result to the requester, who grants the reward. The first manager survives scene loads; a
// later one destroys its object at creation.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/AdManagerDialogs.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace rv {

class AdManager : public platform::ComponentOf<AdManager>,
                  public platform::IConsentListener,
                  public platform::IRewardedVideoListener {
public:
    enum class State { Idle = 0, NeedToLoad, LoadingAd, ReadyToShow, ShowingAd, ShowFailed, AdFinished };
    enum class Result { Success = 0, Interrupted, FailedToShow, RefusedToWatch, RefusedToLoad, NoInternet };

    static constexpr const char* APP_KEY_SETTING = "ads_app_key";
    // A failed load is tried again no sooner than this while the loading panel shows.
    static constexpr double LOAD_RETRY_SECONDS = 1.0;

    // Reports whether the server answered; returns a way to abort the check (none when the
    // answer has already come).
    using ConnectionCheck = std::function<std::function<void()>(std::function<void(bool)>)>;

    // The live manager, or null.
    static AdManager* Instance() { return instance.Get(); }
    // The SDK's application key: the build setting, read when the manager is made.
    static const std::string& AppKey() { return appKey; }
    static void SetUserId(const std::string& id);
    static const std::string& UserId();
    static const char* Name(State state);
    static const char* Name(Result result);

    // The panel cloned for every request (scene data); without one requests run unseen.
    platform::Handle<platform::GameObject> dialogsTemplate;
    // On: a successful connection check counts as a watched video, none is shown.
    bool developmentMode = false;

    // The SDK and consent manager; the desktop stand-in unless set before the first frame.
    void UseSdk(platform::IAdSdk& sdk, platform::IConsentManager& consent);
    // Tests answer the check themselves; the game asks the leaderboard server.
    void SetConnectionCheck(ConnectionCheck check) { connectionCheck = std::move(check); }

    void ShowAd(AdManagerDialogs::Type type, std::function<void(Result)> callback);
    void Initialize();

    State CurrentState() const { return currentState; }
    AdManagerDialogs* Dialogs() const { return dialogsInstance.Get(); }
    bool Initialized() const { return initialized; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // IConsentListener
    void onConsentInfoUpdated(const platform::ConsentRecord& consent) override;
    void onFailedToUpdateConsentInfo(const platform::ConsentError* error) override;
    void onConsentFormLoaded() override;
    void onConsentFormError(const platform::ConsentError& error) override;
    void onConsentFormOpened() override;
    void onConsentFormClosed(const platform::ConsentRecord& consent) override;

    // IRewardedVideoListener
    void onRewardedVideoLoaded(bool isPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoExpired() override;
    void onRewardedVideoClicked() override;

private:
    void SetState(State state);
    void InvokeCallback(Result result);
    // Detaches the panel's callbacks first: its removal must not answer for a newer request.
    void RemoveDialog();
    void OnAnswer(bool watch);
    void OnCancelLoading();
    void OnConnection(bool connected);
    bool IsCurrent(uint64_t requestId) const { return requestId == requestCount; }

    static platform::Handle<AdManager> instance;
    static inline std::string appKey;
    static inline std::string userId;

    platform::IAdSdk* sdk = nullptr;
    platform::IConsentManager* consentManager = nullptr;
    std::optional<platform::ConsentRecord> currentConsent;
    ConnectionCheck connectionCheck;
    bool initialized = false;
    bool rewardedVideoShown = false;
    platform::Handle<AdManagerDialogs> dialogsInstance;
    AdManagerDialogs::Type dialogType = AdManagerDialogs::Type::RestoreEnergy;
    std::function<void(Result)> showAdCallback;
    State currentState = State::Idle;
    // The pending connection check's abort, and whether it was used.
    std::function<void()> abortConnectionCheck;
    bool checkPending = false;
    bool checkAborted = false;
    uint64_t requestCount = 0;
    double nextLoadAt = 0.0;
};

}  // namespace rv
