#include "platform/ads/DesktopAdSdk.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rv::platform {

namespace {

// Above every scene's own canvases.
constexpr int SCREEN_ORDER = 1000;

GameObject& Screen(Engine& engine, const std::string& name) {
    GameObject& o = engine.ActiveScene().CreateObject(name);
    auto& canvas = o.AddComponent<platform::Canvas>();
    canvas.sortingOrder = SCREEN_ORDER;
    o.AddComponent<RectTransform>();
    GameObject& backdrop = o.CreateChild("Backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().color = {0.02f, 0.02f, 0.04f, 0.96f};
    // Survives the scene the request came from; the SDK removes it.
    engine.DontDestroyOnLoad(o);
    return o;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& key, Vec2 position, Vec2 size,
            int fontSize) {
    GameObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().AnchorAt({0.5f, 0.5f}, position, size);
    auto& text = o.AddComponent<Text>();
    text.fontSize = fontSize;
    text.wrap = true;
    o.AddComponent<LocalizedLabel>().SetKey(key);
    return text;
}

Button& TextButton(GameObject& parent, const std::string& name, const std::string& key, Vec2 position) {
    GameObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().AnchorAt({0.5f, 0.5f}, position, {420.0f, 110.0f});
    o.AddComponent<Image>().color = {0.2f, 0.45f, 0.25f, 1.0f};
    auto& button = o.AddComponent<Button>();
    GameObject& l = o.CreateChild("Label");
    l.AddComponent<RectTransform>().Stretch();
    l.AddComponent<Text>().fontSize = 40;
    l.AddComponent<LocalizedLabel>().SetKey(key);
    return button;
}

}  // namespace

void DesktopAdSdk::Later(float seconds, std::function<void()> event) {
    const Time& time = GetEngine().GetTime();
    pending.push_back({time.UnscaledNow() + seconds, time.FrameCount(), std::move(event)});
}

void DesktopAdSdk::ToVideoListener(std::function<void(IRewardedVideoListener&)> event) {
    Later(0.0f, [this, event = std::move(event)] {
        if (videoListener)
            event(*videoListener);
    });
}

std::string DesktopAdSdk::Mode() const {
    return GetEngine().GetSettings().GetString(MODE_SETTING, "normal");
}

std::optional<std::string> DesktopAdSdk::StoredConsent() const {
    PreferencesStore& prefs = GetEngine().Prefs();
    if (!prefs.HasKey(CONSENT_KEY)) {
        const std::string preset = GetEngine().GetSettings().GetString(CONSENT_SETTING);
        if (preset.empty())
            return std::nullopt;
        return preset;
    }
    return prefs.GetString(CONSENT_KEY);
}

void DesktopAdSdk::RequestConsentInfoUpdate(const std::string&, IConsentListener& listener) {
    consentListener = &listener;
    Later(0.0f, [this] {
        if (consentListener)
            consentListener->onConsentInfoUpdated({StoredConsent().value_or("UNKNOWN")});
    });
}

bool DesktopAdSdk::ShouldShowConsentDialog() const {
    return !StoredConsent();
}

void DesktopAdSdk::LoadConsentForm(IConsentListener& listener) {
    consentListener = &listener;
    Later(0.0f, [this] {
        formLoaded = true;
        if (consentListener)
            consentListener->onConsentFormLoaded();
    });
}

bool DesktopAdSdk::ShowConsentForm() {
    if (!formLoaded || form.Get())
        return false;
    GameObject& o = Screen(GetEngine(), "AdConsentForm");
    Label(o, "Text", "AD_CONSENT_TEXT", {0.0f, 140.0f}, {1400.0f, 300.0f}, 44);
    Handle<DesktopAdSdk> self(this);
    TextButton(o, ACCEPT_BUTTON, "AD_CONSENT_ACCEPT", {-260.0f, -160.0f}).onClick.Subscribe([self] {
        if (DesktopAdSdk* sdk = self.Get())
            sdk->AnswerConsent("PERSONALIZED");
    });
    TextButton(o, DECLINE_BUTTON, "AD_CONSENT_DECLINE", {260.0f, -160.0f}).onClick.Subscribe([self] {
        if (DesktopAdSdk* sdk = self.Get())
            sdk->AnswerConsent("NON_PERSONALIZED");
    });
    form = o;
    Later(0.0f, [this] {
        if (consentListener)
            consentListener->onConsentFormOpened();
    });
    return true;
}

void DesktopAdSdk::AnswerConsent(const std::string& status) {
    GameObject* o = form.Get();
    if (!o)
        return;
    GetEngine().Destroy(*o);
    form.Reset();
    PreferencesStore& prefs = GetEngine().Prefs();
    prefs.SetString(CONSENT_KEY, status);
    prefs.Flush();
    Later(0.0f, [this, status] {
        if (consentListener)
            consentListener->onConsentFormClosed({status});
    });
}

void DesktopAdSdk::InitializeRewardedVideo(const std::string&, const std::optional<ConsentRecord>& consent) {
    initialized = true;
    Log::Info(std::string("DesktopAdSdk: initialised, consent ") + (consent ? consent->status : "given"));
}

void DesktopAdSdk::CacheRewardedVideo() {
    if (loading || loaded)
        return;
    if (!initialized || Mode() == "no_fill") {
        ToVideoListener([](IRewardedVideoListener& l) { l.onRewardedVideoFailedToLoad(); });
        return;
    }
    loading = true;
    Later(LOAD_SECONDS, [this] {
        loading = false;
        loaded = true;
        if (videoListener)
            videoListener->onRewardedVideoLoaded(false);
    });
}

bool DesktopAdSdk::ShowRewardedVideo() {
    if (!loaded || screen.Get())
        return false;
    loaded = false;
    if (Mode() == "show_fails") {
        ToVideoListener([](IRewardedVideoListener& l) { l.onRewardedVideoShowFailed(); });
        return true;
    }
    BuildVideoScreen();
    ToVideoListener([](IRewardedVideoListener& l) { l.onRewardedVideoShown(); });
    return true;
}

void DesktopAdSdk::BuildVideoScreen() {
    GameObject& o = Screen(GetEngine(), "AdVideo");
    Label(o, "Text", "AD_VIDEO_PLAYING", {0.0f, 120.0f}, {1400.0f, 120.0f}, 56);
    GameObject& track = o.CreateChild("Progress");
    track.AddComponent<RectTransform>().AnchorAt({0.5f, 0.5f}, {0.0f, -20.0f}, {1200.0f, 40.0f});
    track.AddComponent<Image>().color = {0.25f, 0.25f, 0.3f, 1.0f};
    GameObject& fill = track.CreateChild("Fill");
    fill.AddComponent<RectTransform>().Stretch();
    auto& bar = fill.AddComponent<Image>();
    bar.color = {0.95f, 0.75f, 0.2f, 1.0f};
    bar.type = Image::Type::filled;
    bar.fillAmount = 0.0f;
    progress = bar;
    Handle<DesktopAdSdk> self(this);
    TextButton(o, CLOSE_BUTTON, "AD_VIDEO_CLOSE", {0.0f, -200.0f}).onClick.Subscribe([self] {
        if (DesktopAdSdk* sdk = self.Get())
            sdk->CloseVideo();
    });
    played = 0.0f;
    screen = o;
}

void DesktopAdSdk::CloseVideo() {
    GameObject* o = screen.Get();
    if (!o)
        return;
    const bool finished = played >= VIDEO_SECONDS;
    GetEngine().Destroy(*o);
    screen.Reset();
    if (finished)
        ToVideoListener([](IRewardedVideoListener& l) { l.onRewardedVideoFinished(1.0, "energy"); });
    ToVideoListener([finished](IRewardedVideoListener& l) { l.onRewardedVideoClosed(finished); });
}

void DesktopAdSdk::Update() {
    if (screen.Get()) {
        played += GetEngine().GetTime().UnscaledDeltaTime();
        if (Image* bar = progress.Get())
            bar->fillAmount = played >= VIDEO_SECONDS ? 1.0f : played / VIDEO_SECONDS;
        if (played >= VIDEO_SECONDS)
            CloseVideo();
    }
    // Events queued by these events wait for a later frame.
    const Time& time = GetEngine().GetTime();
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->at <= time.UnscaledNow() && it->frame < time.FrameCount()) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due)
        p.event();
}

void DesktopAdSdk::OnDestroy() {
    pending.clear();
    videoListener = nullptr;
    consentListener = nullptr;
    if (GameObject* o = screen.Get())
        GetEngine().Destroy(*o);
    if (GameObject* o = form.Get())
        GetEngine().Destroy(*o);
}

}  // namespace rv::platform
