#include "ads/AdManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "net/BaseRequest.h"
#include "platform/ads/DesktopAdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace rv {

using platform::Log;

platform::Handle<AdManager> AdManager::instance;

namespace {

constexpr size_t APP_KEY_LENGTH = 48;

bool IsAppKey(const std::string& key) {
    return key.size() == APP_KEY_LENGTH && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

AdManager::ConnectionCheck ServerCheck() {
    return [](std::function<void(bool)> done) -> std::function<void()> {
        std::optional<platform::HttpRequestHandle> handle =
            BaseRequest::CheckInternetConnection(std::move(done));
        if (!handle)
            return {};
        return [handle = *handle] { handle.Abort(); };
    };
}

}  // namespace

void AdManager::SetUserId(const std::string& id) {
    userId = id;
    // The ID is the device token: never in the log.
    Log::Info(id.empty() ? "AdManager: no user ID" : "AdManager: user ID set");
    if (AdManager* live = instance.Get(); live && live->sdk)
        live->sdk->SetUserId(id);
}

const std::string& AdManager::UserId() {
    return userId;
}

const char* AdManager::Name(State state) {
    switch (state) {
        case State::Idle:
            return "Idle";
        case State::NeedToLoad:
            return "NeedToLoad";
        case State::LoadingAd:
            return "LoadingAd";
        case State::ReadyToShow:
            return "ReadyToShow";
        case State::ShowingAd:
            return "ShowingAd";
        case State::ShowFailed:
            return "ShowFailed";
        case State::AdFinished:
            return "AdFinished";
    }
    return "?";
}

const char* AdManager::Name(Result result) {
    switch (result) {
        case Result::Success:
            return "Success";
        case Result::Interrupted:
            return "Interrupted";
        case Result::FailedToShow:
            return "FailedToShow";
        case Result::RefusedToWatch:
            return "RefusedToWatch";
        case Result::RefusedToLoad:
            return "RefusedToLoad";
        case Result::NoInternet:
            return "NoInternet";
    }
    return "?";
}

void AdManager::UseSdk(platform::IAdSdk& value, platform::IConsentManager& consent) {
    sdk = &value;
    consentManager = &consent;
}

void AdManager::Awake() {
    if (AdManager* live = instance.Get(); live && live != this) {
        SetEnabled(false);
        GetEngine().Destroy(Owner());
        return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(Owner());
    appKey = GetEngine().GetSettings().GetString(APP_KEY_SETTING);
    if (!IsAppKey(appKey))
        Log::Error("AdManager: the setting \"" + std::string(APP_KEY_SETTING) +
                   "\" is not 48 lower-case hexadecimal characters");
    if (!connectionCheck)
        connectionCheck = ServerCheck();
}

void AdManager::Start() {
    if (!instance.Is(this))
        return;
    // The template is set after creation; it must outlive its scene as the manager does.
    if (platform::GameObject* dialogs = dialogsTemplate.Get())
        GetEngine().DontDestroyOnLoad(*dialogs);
    if (!sdk) {
        auto& standIn = Owner().AddComponent<platform::DesktopAdSdk>();
        UseSdk(standIn, standIn);
    }
    sdk->DisableLocationPermissionCheck();
    sdk->DisableStoragePermissionCheck();
    consentManager->RequestConsentInfoUpdate(appKey, *this);
}

void AdManager::OnDestroy() {
    if (!instance.Is(this))
        return;
    instance.Reset();
    if (sdk)
        sdk->SetRewardedVideoListener(nullptr);
}

// --- consent ---

void AdManager::onConsentInfoUpdated(const platform::ConsentRecord& consent) {
    currentConsent = consent;
    Log::Info("onConsentInfoUpdated");
    if (consentManager->ShouldShowConsentDialog())
        consentManager->LoadConsentForm(*this);
    else
        Initialize();
}

void AdManager::onConsentFormLoaded() {
    Log::Info("ConsentFormListener - onConsentFormLoaded");
    if (!consentManager->ShowConsentForm()) {
        Log::Info("showForm - false");
        // Nothing will close a form that never showed: go on with the consent there is.
        Initialize();
    }
}

void AdManager::onConsentFormClosed(const platform::ConsentRecord& consent) {
    currentConsent = consent;
    Initialize();
    Log::Info("ConsentFormListener - onConsentFormClosed, consentStatus - " + consent.status);
}

void AdManager::onConsentFormError(const platform::ConsentError& error) {
    Log::Info("ConsentFormListener - onConsentFormError, reason - " + error.reason);
    Initialize();
}

void AdManager::onConsentFormOpened() {
    Log::Info("ConsentFormListener - onConsentFormOpened");
}

void AdManager::onFailedToUpdateConsentInfo(const platform::ConsentError* error) {
    Log::Info("onFailedToUpdateConsentInfo");
    if (error) {
        Log::Info("onFailedToUpdateConsentInfo Reason: " + error->reason);
        switch (error->code) {
            case 0:
                Log::Info("onFailedToUpdateConsentInfo - UNKNOWN");
                break;
            case 1:
                Log::Info(
                    "onFailedToUpdateConsentInfo - INTERNAL - Error on SDK side. Includes JS-bridge or "
                    "encoding/decoding errors");
                break;
            case 2:
                Log::Info("onFailedToUpdateConsentInfo - NETWORKING - HTTP errors, parse request/response ");
                break;
            case 3:
                Log::Info("onFailedToUpdateConsentInfo - INCONSISTENT - Incorrect SDK API usage");
                break;
            default:
                break;
        }
    }
    // Every failure path starts the SDK, or no video could ever be shown.
    Initialize();
}

void AdManager::Initialize() {
    if (!sdk)
        return;
    sdk->SetTesting(false);
    sdk->SetLogLevelVerbose();
    sdk->SetUserAge(4);
    sdk->SetChildDirectedTreatment(false);
    sdk->MuteVideosIfCallsMuted(true);
    sdk->SetSharedAdsInstanceAcrossActivities(false);
    sdk->SetUseSafeArea(true);
    sdk->InitializeRewardedVideo(appKey, currentConsent);
    sdk->SetRewardedVideoListener(this);
    if (!userId.empty())
        sdk->SetUserId(userId);
    initialized = true;
}

// --- requests ---

void AdManager::SetState(State state) {
    currentState = state;
    Log::Info(std::string("CurrentState = ") + Name(state));
}

void AdManager::InvokeCallback(Result result) {
    // Forgotten before the call, so a requester that asks again from its callback is new.
    std::function<void(Result)> callback = std::exchange(showAdCallback, nullptr);
    if (!callback)
        return;
    Log::Info(std::string("InvokeCallback - ") + Name(result));
    callback(result);
}

void AdManager::RemoveDialog() {
    if (AdManagerDialogs* dialogs = dialogsInstance.Get()) {
        dialogs->DetachCallbacks();
        dialogs->RemoveDialog();
    }
    dialogsInstance.Reset();
}

void AdManager::ShowAd(AdManagerDialogs::Type type, std::function<void(Result)> callback) {
    SetState(State::Idle);
    RemoveDialog();
    InvokeCallback(Result::Interrupted);
    if (abortConnectionCheck) {
        // The old check's answer belongs to the old request.
        std::exchange(abortConnectionCheck, nullptr)();
    }
    checkPending = false;
    checkAborted = false;
    ++requestCount;
    nextLoadAt = 0.0;
    dialogType = type;
    showAdCallback = std::move(callback);
    const uint64_t request = requestCount;
    platform::Handle<AdManager> self(this);
    auto answer = [self, request](bool watch) {
        if (AdManager* m = self.Get(); m && m->IsCurrent(request))
            m->OnAnswer(watch);
    };
    auto cancel = [self, request] {
        if (AdManager* m = self.Get(); m && m->IsCurrent(request))
            m->OnCancelLoading();
    };
    const platform::GameObject* templ = dialogsTemplate.Get();
    if (!templ) {
        // No panel to ask with: the offer counts as accepted.
        answer(true);
        return;
    }
    platform::GameObject& copy = GetEngine().Instantiate(*templ, platform::Vec2{0.0f, 0.0f}, 0.0f);
    copy.SetActive(true);
    AdManagerDialogs* dialogs = copy.GetComponent<AdManagerDialogs>();
    if (!dialogs) {
        Log::Error("AdManager: the dialogs template has no AdManagerDialogs");
        answer(true);
        return;
    }
    dialogsInstance = *dialogs;
    dialogs->ShowAd(type, std::move(answer), std::move(cancel));
}

void AdManager::OnAnswer(bool watch) {
    if (!watch) {
        InvokeCallback(Result::RefusedToWatch);
        return;
    }
    checkPending = true;
    checkAborted = false;
    const uint64_t request = requestCount;
    platform::Handle<AdManager> self(this);
    std::function<void()> abort = connectionCheck([self, request](bool connected) {
        if (AdManager* m = self.Get(); m && m->IsCurrent(request))
            m->OnConnection(connected);
    });
    // A check that answered at once has nothing left to abort.
    if (checkPending)
        abortConnectionCheck = std::move(abort);
}

void AdManager::OnConnection(bool connected) {
    checkPending = false;
    abortConnectionCheck = nullptr;
    if (checkAborted) {
        checkAborted = false;
        Log::Info("IsAborted");
        InvokeCallback(Result::RefusedToLoad);
        return;
    }
    if (!connected) {
        if (AdManagerDialogs* dialogs = dialogsInstance.Get())
            dialogs->ShowNoInternet(dialogType);
        InvokeCallback(Result::NoInternet);
        return;
    }
    if (developmentMode) {
        InvokeCallback(Result::Success);
        RemoveDialog();
        return;
    }
    SetState(sdk && sdk->IsRewardedVideoLoaded() ? State::ReadyToShow : State::NeedToLoad);
}

void AdManager::OnCancelLoading() {
    Log::Info("Cancel loading");
    const State was = currentState;
    if (was != State::ShowingAd)
        SetState(State::Idle);
    if (checkPending) {
        Log::Info("Cancel loading - abort");
        checkAborted = true;
        if (auto abort = std::exchange(abortConnectionCheck, nullptr))
            abort();
        return;
    }
    // Cancelled while the SDK loads: the requester must hear of it, or its button stays off.
    if (was == State::NeedToLoad || was == State::LoadingAd || was == State::ReadyToShow)
        InvokeCallback(Result::RefusedToLoad);
}

void AdManager::Update() {
    if (!sdk)
        return;
    const double now = GetEngine().GetTime().UnscaledNow();
    switch (currentState) {
        case State::NeedToLoad:
            if (now < nextLoadAt)
                break;
            SetState(State::LoadingAd);
            sdk->CacheRewardedVideo();
            break;
        case State::ReadyToShow:
            rewardedVideoShown = false;
            SetState(sdk->ShowRewardedVideo() ? State::ShowingAd : State::NeedToLoad);
            break;
        case State::ShowingAd:
            if (rewardedVideoShown && dialogsInstance.Get())
                RemoveDialog();
            break;
        case State::ShowFailed:
            SetState(State::Idle);
            RemoveDialog();
            InvokeCallback(Result::FailedToShow);
            break;
        case State::AdFinished:
            SetState(State::Idle);
            RemoveDialog();
            InvokeCallback(Result::Success);
            break;
        case State::Idle:
        case State::LoadingAd:
            break;
    }
}

// --- SDK events ---

void AdManager::onRewardedVideoLoaded(bool) {
    Log::Info("onRewardedVideoLoaded");
    if (currentState == State::LoadingAd)
        SetState(State::ReadyToShow);
}

void AdManager::onRewardedVideoFailedToLoad() {
    Log::Info("onRewardedVideoFailedToLoad");
    if (currentState == State::LoadingAd) {
        nextLoadAt = GetEngine().GetTime().UnscaledNow() + LOAD_RETRY_SECONDS;
        SetState(State::NeedToLoad);
    }
}

void AdManager::onRewardedVideoShowFailed() {
    Log::Info("onRewardedVideoShowFailed");
    if (currentState == State::ShowingAd)
        SetState(State::ShowFailed);
}

void AdManager::onRewardedVideoShown() {
    Log::Info("onRewardedVideoShown");
    rewardedVideoShown = true;
}

void AdManager::onRewardedVideoClosed(bool finished) {
    Log::Info(std::string("onRewardedVideoClosed. Finished - ") + (finished ? "True" : "False"));
    if (currentState != State::ShowingAd)
        return;
    if (finished) {
        SetState(State::AdFinished);
        return;
    }
    // Closed before its end: the requester hears it was interrupted.
    SetState(State::Idle);
    RemoveDialog();
    InvokeCallback(Result::Interrupted);
}

void AdManager::onRewardedVideoFinished(double amount, const std::string& name) {
    Log::Info("onRewardedVideoFinished. Reward: " + std::to_string(amount) + " " + name);
    if (currentState == State::ShowingAd)
        SetState(State::AdFinished);
}

void AdManager::onRewardedVideoExpired() {
    Log::Info("onRewardedVideoExpired");
}

void AdManager::onRewardedVideoClicked() {
    Log::Info("onRewardedVideoClicked");
}

}  // namespace rv
