// The start screen as the game builds it, on the headless UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HudTest.h"
#include "ui/InitialScreen.h"

namespace rv::test {
namespace {

using platform::GameObject;

// Builds the start screen in a test scene, clicks its widgets where they lie on the output and
// checks what shows, what is stored and which scene becomes active. A test first sets up the
// profile or preferences it needs, then calls Build, which also runs the first frame, and then
// presses widgets by name. The constructor records scene changes from the start, so a test can
// tell that a load has not happened yet as well as that it has.
class InitialScreenTest : public HudTest {
protected:
    InitialScreenTest() {
        // An empty scene under the real name lets the screen load its target without building the
        // level selection.
        E().RegisterScene(InitialScreen::SELECT_LEVEL_SCENE, [](platform::Scene&) {});
        E().activeSceneChanged.Subscribe(
            [this](const std::string&, const std::string& now) { loaded.push_back(now); });
    }
    // Each call points screen_ at the newly built screen, so call it again after a scene change
    // before using the pointer.
    void Build() {
        screen_ = &InitialScreen::BuildScene(S());
        Frames(1);
    }
    // The click goes to the centre of the widget's rectangle and through normal hit testing, so a
    // covered widget would not react. A failed assertion leaves only this helper, and the calling
    // test carries on.
    void Press(const std::string& name) {
        GameObject* o = S().Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto rect = Ui().ScreenRectOf(*o);
        ASSERT_TRUE(rect) << name << " is not on screen";
        Click({rect->x + rect->w / 2, rect->y + rect->h / 2});
    }
    // Neither lookup is checked for null, so the name must belong to an object with a text to
    // find.
    std::string Label(const std::string& name) {
        return S().Find(name)->GetComponentInChildren<platform::Text>()->text;
    }

    InitialScreen* screen_ = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(InitialScreenTest, TheWarningShowsExactlyWhenNoProfileIsLoaded) {
    struct Case {
        const char* name;
        int load;  // 0 none, 1 after a login, 2 from the cache (offline)
    };
    // The order of the cases matters: the offline case reads the cache that the login case before
    // it wrote, and that cache outlives the engine restart.
    for (const Case& c :
         std::vector<Case>{{"no profile", 0}, {"logged in", 1}, {"offline with a cache", 2}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetScreen({1280, 720});
        if (c.load == 1)
            PlayerData::Instance().Load("7", "Алиса", "token");
        if (c.load == 2)
            PlayerData::Instance().LoadFromCache("7");
        Build();
        const bool loadedProfile = c.load != 0;
        EXPECT_EQ(screen_->warning->ActiveSelf(), !loadedProfile);
        EXPECT_EQ(screen_->playButton->Owner().ActiveSelf(), loadedProfile);
        EXPECT_EQ(screen_->leaderboardButton->Owner().ActiveSelf(), loadedProfile);
        EXPECT_EQ(screen_->userInfo->ActiveSelf(), loadedProfile);
        EXPECT_FALSE(screen_->loading->ActiveSelf());
        if (!loadedProfile)
            EXPECT_EQ(screen_->warning->GetComponentInChildren<platform::Text>()->text,
                      "No connection to the server. Check your internet connection.");
        else
            EXPECT_EQ(Label("UserName"), "Алиса");  // the cache holds what the login stored
    }
}

TEST_F(InitialScreenTest, TheUpdateMessageShowsOnce) {
    // The preference has to be set before Build, because the screen decides in its first frame
    // whether to show the message.
    E().Prefs().SetInt(InitialScreen::V1_UPDATE_PREF, 1);
    Build();
    EXPECT_TRUE(screen_->v1UpdateMessage->ActiveSelf());
    // The flag is already cleared once the message shows, before OK is pressed, so leaving the
    // screen without confirming would not bring it back.
    EXPECT_EQ(E().Prefs().GetInt(InitialScreen::V1_UPDATE_PREF), 0);
    Press("UpdateOK");
    EXPECT_FALSE(screen_->v1UpdateMessage->ActiveSelf());
    E().LoadScene(InitialScreen::SELECT_LEVEL_SCENE);
    Build();
    EXPECT_FALSE(screen_->v1UpdateMessage->ActiveSelf());
}

TEST_F(InitialScreenTest, TheLanguageSwitchChangesTheTextsAtOnceAndIsRemembered) {
    PlayerData::Instance().Load("7", "Алиса", "token");
    Build();
    EXPECT_EQ(Label("Play"), "Play");
    Press("Language");
    // The screen is not rebuilt after the click, so texts that already exist have to follow the
    // new language.
    EXPECT_EQ(Label("Play"), "Играть");
    EXPECT_EQ(Label("Language"), "Русский");
    EXPECT_EQ(Label("Rank"), "Новичок");
    EXPECT_EQ(E().Prefs().GetString(platform::Localization::PREF_LANGUAGE), "ru");
    Press("Language");
    EXPECT_EQ(Label("Play"), "Play");
}

TEST_F(InitialScreenTest, TheSoundSwitchesFlipTheirLooksAndTellTheMusicPlayer) {
    Build();
    std::vector<std::string> told;
    // The handlers are set after Build, so the switches must call whatever is assigned at the
    // moment of the click. They capture a local by reference and must not be called after this
    // test.
    screen_->muteMusic = [&](bool mute) { told.push_back(mute ? "music off" : "music on"); };
    screen_->muteEffects = [&](bool mute) { told.push_back(mute ? "effects off" : "effects on"); };
    Press("MusicOn");
    EXPECT_FALSE(screen_->musicOn->Owner().ActiveSelf());
    EXPECT_TRUE(screen_->musicOff->Owner().ActiveSelf());
    // On and off are two separate buttons with one active at a time, so switching back means
    // pressing the other one.
    Press("MusicOff");
    Press("EffectsOn");
    EXPECT_TRUE(screen_->effectsOff->Owner().ActiveSelf());
    EXPECT_EQ(told, (std::vector<std::string>{"music off", "music on", "effects off"}));
}

TEST_F(InitialScreenTest, TheEffectsSwitchStartsFromTheMusicPlayersState) {
    InitialScreen& s = InitialScreen::BuildScene(S());
    // This has to be in place before the first frame, when the screen picks which button to show.
    // Build would already have run that frame, so the scene is built by hand here.
    s.effectsMuted = [] { return true; };
    Frames(1);
    EXPECT_FALSE(s.effectsOn->Owner().ActiveSelf());
    EXPECT_TRUE(s.effectsOff->Owner().ActiveSelf());
}

TEST_F(InitialScreenTest, ADisabledPlayButtonPulses) {
    PlayerData::Instance().Load("7", "Алиса", "token");
    Build();
    screen_->playButton->SetEnabled(false);
    // The starting values are the far ends of the range, so the samples replace them. The test
    // bounds the alpha and asks for a swing above 0.2, without depending on the exact curve or its
    // phase.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        const float a = screen_->playButton->Owner().GetComponent<platform::Image>()->color.a;
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high - low, 0.2f);
}

TEST_F(InitialScreenTest, PlayOpensTheLevelSelectionAfterItsDelay) {
    PlayerData::Instance().Load("7", "Алиса", "token");
    Build();
    Press("Play");
    EXPECT_TRUE(loaded.empty());
    Frames(15);
    // Comparing the whole list also proves that the scene was loaded once and not again on a later
    // frame.
    EXPECT_EQ(loaded, std::vector<std::string>{InitialScreen::SELECT_LEVEL_SCENE});
}

TEST_F(InitialScreenTest, TheBackKeyQuits) {
    Build();
    EXPECT_FALSE(E().QuitRequested());
    platform::Input::Of(E()).PushKey(SDL_SCANCODE_ESCAPE, true);
    Frames(1);
    EXPECT_TRUE(E().QuitRequested());
}

}  // namespace
}  // namespace rv::test
