/*
 * Builds the start screen in code and runs it. BuildScene assembles the object tree while it is
 * inactive, stores handles to the parts in the component and then activates the root. Awake hides
 * the loading label; Start picks what to show from the profile's loaded state and connects the
 * switches and the language button. Clicks on the switches go through MuteMusic and MuteEffects,
 * which change the look and then call an optional hook. Update animates a disabled play button and
 * watches the back key.
 */
#include "ui/InitialScreen.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/locale/Localization.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "ui/SceneButton.h"
#include "ui/UiFactory.h"
#include "ui/UserInfo.h"
#include "ui/WarningMessage.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;

// Shows one half of an on/off pair and hides the other. Either handle may be empty, and the other
// half is still updated.
void InitialScreen::ShowSwitch(platform::Handle<platform::Button>& on,
                               platform::Handle<platform::Button>& off, bool isOn) {
    if (on)
        on->Owner().SetActive(isOn);
    if (off)
        off->Owner().SetActive(!isOn);
}

// The look is the inverse of the argument: muting hides musicOn and shows musicOff. With no hook
// set, only the look changes.
void InitialScreen::MuteMusic(bool mute) {
    ShowSwitch(musicOn, musicOff, !mute);
    if (muteMusic)
        muteMusic(mute);
}

void InitialScreen::MuteEffects(bool mute) {
    ShowSwitch(effectsOn, effectsOff, !mute);
    if (muteEffects)
        muteEffects(mute);
}

void InitialScreen::Awake() {
    if (loading)
        loading->SetActive(false);
}

void InitialScreen::Start() {
    PlayerData& profile = PlayerData::Instance();
    // The summary is filled before its visibility is decided below, so the refresh depends on the
    // panel being active at this point and not on a loaded profile.
    if (userInfo && userInfo->ActiveSelf())
        if (auto* info = userInfo->GetComponent<UserInfo>()) {
            info->Refresh();
            info->SetUserpic(PlayerData::Userpic());
        }
    const bool loaded = profile.IsLoaded();
    for (platform::Button* b : {playButton.Get(), leaderboardButton.Get()})
        if (b)
            b->Owner().SetActive(loaded);
    if (userInfo)
        userInfo->SetActive(loaded);
    if (warning)
        warning->SetActive(!loaded);
    // With no effectsMuted hook the effects count as on. Music has no such query, so its pair
    // keeps the look the scene was built with.
    ShowSwitch(effectsOn, effectsOff, !(effectsMuted && effectsMuted()));

    // The click handlers capture a handle instead of a raw pointer, so a click does nothing once
    // the handle no longer resolves to this screen.
    const platform::Handle<InitialScreen> self(*this);
    // Connects a button to an action on this screen and skips a button that is not set. The action
    // is copied into the handler because the handler outlives this call.
    auto wire = [&](platform::Button* b, auto action) {
        if (b)
            b->onClick.Subscribe([self, action] {
                if (InitialScreen* me = self.Get())
                    action(*me);
            });
    };
    // Each button shows the current state and a press switches to the opposite one, so musicOn
    // mutes and musicOff unmutes.
    wire(musicOn.Get(), [](InitialScreen& s) { s.MuteMusic(true); });
    wire(musicOff.Get(), [](InitialScreen& s) { s.MuteMusic(false); });
    wire(effectsOn.Get(), [](InitialScreen& s) { s.MuteEffects(true); });
    wire(effectsOff.Get(), [](InitialScreen& s) { s.MuteEffects(false); });
    wire(language.Get(), [](InitialScreen& s) { platform::Localization::Of(s.GetEngine()).NextLanguage(); });

    platform::PreferencesStore& prefs = GetEngine().Prefs();
    // A stored 1 asks for the message. It is reset and flushed at once, not when the player
    // presses OK, so quitting with the message still open does not bring it back at the next
    // start.
    if (prefs.GetInt(V1_UPDATE_PREF) == 1) {
        if (v1UpdateMessage)
            v1UpdateMessage->SetActive(true);
        prefs.SetInt(V1_UPDATE_PREF, 0);
        prefs.Flush();
    }
    platform::Log::Info(std::string("InitialScreen: ") + (loaded ? "profile loaded" : "no profile"));
}

void InitialScreen::Update() {
    platform::Button* play = playButton.Get();
    if (play && !play->Enabled())
        if (auto* image = play->Owner().GetComponent<platform::Image>()) {
            // 0.5 + PingPong(t × 10, 0.5): between half and fully opaque, a cycle every 0.1 s.
            const float x = static_cast<float>(std::fmod(GetEngine().GetTime().Now() * 10.0, 1.0));
            // At 12.34 s x is 0.4 and the alpha 0.9; at 12.37 s x is 0.7 and the alpha 0.8. Only
            // the alpha is written, so the image keeps its colour.
            image->color.a = 0.5f + (x < 0.5f ? x : 1.0f - x);
        }
    // Checked on each update, whether or not a profile is loaded or the update message is open.
    if (platform::Input::Of(GetEngine()).BackPressed())
        GetEngine().RequestQuit();
}

// Lists every handle member of the class. A new handle needs a line here too, or a cloned screen
// would keep its reference to the original's object.
void InitialScreen::RemapReferences(const platform::CloneMap& map) {
    map.Remap(playButton);
    map.Remap(leaderboardButton);
    map.Remap(warning);
    map.Remap(userInfo);
    map.Remap(loading);
    map.Remap(v1UpdateMessage);
    map.Remap(musicOn);
    map.Remap(musicOff);
    map.Remap(effectsOn);
    map.Remap(effectsOff);
    map.Remap(language);
}

namespace {

constexpr Vec2 CENTRE{0.5f, 0.5f};

// Creates a button with an empty caption and lets localization supply the text from `key`. With a
// scene name the button also gets a SceneButton; with null it has no action yet, and the caller or
// Start must subscribe one.
platform::Button& Menu(GameObject& root, const std::string& name, const std::string& key, Vec2 anchor,
                       Vec2 at, Vec2 size, int fontSize, const char* scene = nullptr) {
    platform::Button& b =
        UiFactory::Localize(UiFactory::Button(root, name, "", anchor, at, size, fontSize), key);
    if (scene)
        b.Owner().AddComponent<SceneButton>().sceneName = scene;
    return b;
}

}  // namespace

InitialScreen& InitialScreen::BuildScene(platform::Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<platform::Camera>().backgroundColor = {0.06f, 0.09f, 0.07f, 1.0f};
    GameObject& root = UiFactory::Canvas(scene, SCENE_NAME);
    // Kept inactive until the whole tree exists and the component's handles are filled in.
    root.SetActive(false);
    GameObject& backdrop = root.CreateChild("Backdrop");
    backdrop.AddComponent<platform::RectTransform>().Stretch();
    backdrop.AddComponent<platform::Image>().color = {0.09f, 0.14f, 0.1f, 1.0f};
    UiFactory::Localize(
        UiFactory::Label(root, "Title", "", {0.5f, 1.0f}, {0.0f, -250.0f}, {1400.0f, 160.0f}, 120),
        "GAME_TITLE");

    auto& self = root.AddComponent<InitialScreen>();
    self.playButton =
        Menu(root, "Play", "PLAY", CENTRE, {0.0f, -20.0f}, {520.0f, 150.0f}, 64, SELECT_LEVEL_SCENE);
    // Until the leaderboard screen exists its button stays, greyed.
    const bool boards = scene.GetEngine().HasScene(LEADERBOARD_SCENE);
    // Without a leaderboard scene the button gets no SceneButton and is not interactable, so it
    // cannot ask for a scene the engine does not have. Start may still show or hide it.
    self.leaderboardButton = Menu(root, "Leaderboard", "LEADERBOARD", CENTRE, {0.0f, -200.0f},
                                  {520.0f, 120.0f}, 48, boards ? LEADERBOARD_SCENE : nullptr);
    self.leaderboardButton->interactable = boards;

    // Takes up the same middle area as the play and leaderboard buttons. Start shows either the
    // warning or those buttons, so they do not overlap in use.
    GameObject& warning = UiFactory::Object(root, "Warning", CENTRE, {0.0f, -100.0f}, {1400.0f, 200.0f});
    warning.AddComponent<WarningMessage>();
    UiFactory::Label(warning, "Text", "", CENTRE, {0.0f, 0.0f}, {1400.0f, 200.0f}, 48).wrap = true;
    self.warning = warning;

    GameObject& panel = UiFactory::Object(root, "UserInfo", {0.0f, 1.0f}, {40.0f, -40.0f}, {760.0f, 200.0f});
    panel.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.35f};
    auto& info = panel.AddComponent<UserInfo>();
    GameObject& pic = UiFactory::Object(panel, "Userpic", {0.0f, 0.5f}, {20.0f, 0.0f}, {160.0f, 160.0f});
    pic.AddComponent<platform::Image>().color = {0.6f, 0.6f, 0.6f, 1.0f};
    info.userpic = *pic.GetComponent<platform::Image>();
    // Makes one left-aligned text row of the summary and returns a handle, which is what UserInfo
    // stores. The rows differ only in name, height and font size.
    auto line = [&](const char* name, float y, int fontSize) {
        platform::Text& t =
            UiFactory::Label(panel, name, "", {0.0f, 0.5f}, {200.0f, y}, {540.0f, 60.0f}, fontSize);
        t.alignment = platform::TextAnchor::middleLeft;
        return platform::Handle<platform::Text>(t);
    };
    info.userName = line("UserName", 55.0f, 44);
    info.bestTime = line("UserBestTime", -5.0f, 34);
    info.rank = line("Rank", -60.0f, 34);
    self.userInfo = panel;

    // The handle refers to the label's object and not its text component, because Awake hides the
    // whole object.
    self.loading =
        UiFactory::Localize(
            UiFactory::Label(root, "Loading", "", CENTRE, {0.0f, -380.0f}, {600.0f, 80.0f}, 44), "LOADING")
            .Owner();

    const Vec2 corner{1.0f, 0.0f}, switchSize{300.0f, 90.0f};
    // Both halves of a pair have the same corner, offset and size, so swapping which one is active
    // looks like a single button changing its caption.
    self.musicOn = Menu(root, "MusicOn", "MUSIC_ON", corner, {-40.0f, 150.0f}, switchSize, 36);
    self.musicOff = Menu(root, "MusicOff", "MUSIC_OFF", corner, {-40.0f, 150.0f}, switchSize, 36);
    self.effectsOn = Menu(root, "EffectsOn", "EFFECTS_ON", corner, {-40.0f, 40.0f}, switchSize, 36);
    self.effectsOff = Menu(root, "EffectsOff", "EFFECTS_OFF", corner, {-40.0f, 40.0f}, switchSize, 36);
    // Both pairs start as on: the off halves are greyed and hidden. The handles are used without a
    // null check, so this must follow the four assignments above.
    for (platform::Button* off : {self.musicOff.Get(), self.effectsOff.Get()}) {
        off->Owner().GetComponent<platform::Image>()->color = {0.3f, 0.3f, 0.3f, 1.0f};
        off->Owner().SetActive(false);
    }
    self.language = Menu(root, "Language", "LANGUAGE", {0.0f, 0.0f}, {40.0f, 40.0f}, switchSize, 36);

    GameObject& update = root.CreateChild("V1UpdateMessage");
    update.AddComponent<platform::RectTransform>().Stretch();
    update.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    GameObject& box = UiFactory::Object(update, "Panel", CENTRE, {0.0f, 0.0f}, {1100.0f, 420.0f});
    box.AddComponent<platform::Image>().color = {0.16f, 0.2f, 0.17f, 1.0f};
    UiFactory::Localize(UiFactory::Label(box, "Message", "", CENTRE, {0.0f, 60.0f}, {1000.0f, 240.0f}, 44),
                        "V1_UPDATE_MESSAGE")
        .wrap = true;
    // Gets no scene name, since pressing it only closes the message. Its handler is subscribed
    // here and needs just the panel, so Start does not wire it.
    platform::Button& ok =
        Menu(box, "UpdateOK", "OK_BUTTON", {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 100.0f}, 44);
    const platform::Handle<GameObject> updateHandle(update);
    ok.onClick.Subscribe([updateHandle] {
        if (GameObject* u = updateHandle.Get())
            u->SetActive(false);
    });
    // Hidden by default; Start opens it when the stored preference asks for it.
    update.SetActive(false);
    self.v1UpdateMessage = update;

    // Must stay after the last handle assignment, so that the screen does not become active with
    // parts still unset.
    root.SetActive(true);
    return self;
}

}  // namespace rv
