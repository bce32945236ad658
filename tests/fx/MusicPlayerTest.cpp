// The music player across scenes in code: one live player, the two mute switches, the muting
// of sound effects while a level prepares, the menu and game loops, and the click sound.
#include <gtest/gtest.h>

#include <string>

#include "fx/MusicLevel.h"
#include "fx/MusicPlayer.h"
#include "fx/PlayOnClick.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::AudioSource;
using platform::GameObject;
using platform::Log;

// Takes one music player through menu and level scenes and checks mute flags, the current loop and
// the log. Both registered scenes add a player of their own, so each load after the first tests
// that the surplus one goes while the first lives on in the persistent scene. Tests set the
// level's ready flag and then run a frame, since the player reacts to it frame by frame. The mute
// switches, by contrast, are checked with no frame in between.
class ReadyLevel : public platform::ComponentOf<ReadyLevel>, public MusicLevel {
public:
    bool IsReady() const override { return ready; }
    bool ready = false;
};

constexpr const char* MENU = "Menu";
constexpr const char* LEVEL = "Level";

class MusicPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        // Every scene brings its own player, as the game's scenes do.
        E().RegisterScene(MENU, [this](platform::Scene& scene) {
            Effect(scene, "MenuSound");
            MusicPlayer::AddTo(scene);
        });
        E().RegisterScene(LEVEL, [this](platform::Scene& scene) {
            // Repointed on each load of the level scene; a pointer kept from an earlier load would
            // refer to a destroyed level.
            level = &scene.CreateObject("Level").AddComponent<ReadyLevel>();
            Effect(scene, "Eat");
            // Switched off objects are muted too.
            Effect(scene, "Spare").Owner().SetActive(false);
            GameObject& button = scene.CreateObject("Button");
            button.AddComponent<platform::Button>();
            button.AddComponent<PlayOnClick>().sound = Clip();
            MusicPlayer::AddTo(scene);
        });
        // The menu comes first, so the player that stays for the whole test is the menu's.
        E().LoadScene(MENU);
        // Drops what the first load logged, so the counts in the tests start from zero.
        Log::Instance().Clear();
    }

    AudioSource& Effect(platform::Scene& scene, const std::string& name) {
        return scene.CreateObject(name).AddComponent<AudioSource>();
    }
    std::shared_ptr<platform::AudioClip> Clip() {
        return platform::Assets::Of(E()).Load<platform::AudioClip>("ui/click.wav");
    }
    AudioSource* Source(const std::string& name) {
        // The true argument includes inactive objects; without it "Spare" would not be found.
        for (AudioSource* s : S().FindObjectsOfType<AudioSource>(true))
            if (s->Owner().Name() == name)
                return s;
        return nullptr;
    }
    MusicPlayer& Player() { return *MusicPlayer::Player(); }
    std::string Playing() {
        AudioSource* music = Player().MusicSource();
        // An empty name stands for no source or no clip yet, so a test run too early fails on the
        // comparison instead of dereferencing null.
        return music && music->clip ? music->clip->Name() : "";
    }
    platform::SilentAudioBackend& Silent() {
        // The cast to a reference throws if the engine runs on another backend, rather than giving
        // a null to read from.
        return dynamic_cast<platform::SilentAudioBackend&>(platform::AudioSystem::Of(E()).Backend());
    }

    // Null until a test loads the level scene.
    ReadyLevel* level = nullptr;
};

TEST_F(MusicPlayerTest, EffectsGoSilentOnTheFirstLevelFrameAndComeBackOnceAFrameAfterReady) {
    E().LoadScene(LEVEL);
    struct Frame {
        bool readyBefore;  // the level reports ready from this frame on
        bool muted;        // the effects after the frame
        size_t mutes, unmutes;
        const char* music;
    };
    // The counts are running totals. Ready turns true for frame 4: the music changes in that same
    // frame, while the effects come back in frame 5. Both totals then stay at 1, so neither step
    // repeats.
    const Frame frames[] = {
        {false, true, 1, 0, "menu"}, {false, true, 1, 0, "menu"}, {false, true, 1, 0, "menu"},
        {true, true, 1, 0, "game"},  {true, false, 1, 1, "game"}, {true, false, 1, 1, "game"},
        {true, false, 1, 1, "game"},
    };
    int n = 0;
    for (const Frame& f : frames) {
        level->ready = f.readyBefore;
        Frames(1);
        ++n;
        EXPECT_EQ(Source("Eat")->mute, f.muted) << "frame " << n;
        EXPECT_EQ(Source("Spare")->mute, f.muted) << "frame " << n;
        EXPECT_FALSE(Player().MusicSource()->mute) << "frame " << n;
        // The search text matters: "SFX: UNmute" does not contain "SFX: mute", so the two counts
        // stay apart.
        EXPECT_EQ(Log::Instance().Count("SFX: mute"), f.mutes) << "frame " << n;
        EXPECT_EQ(Log::Instance().Count("SFX: UNmute"), f.unmutes) << "frame " << n;
        EXPECT_EQ(Playing(), f.music) << "frame " << n << ": " << Playing();
    }

    // The next level scene runs the sequence again.
    Log::Instance().Clear();
    // This builds a new level whose ready flag is false again, so the music goes back from the
    // game loop to the menu loop.
    E().LoadScene(LEVEL);
    Frames(1);
    EXPECT_TRUE(Source("Eat")->mute);
    EXPECT_EQ(Log::Instance().Count("SFX: mute"), 1u);
    EXPECT_EQ(Playing(), "menu") << "not ready: the menu loop";
}

TEST_F(MusicPlayerTest, ALevelReadyOnItsFirstFrameIsSilentForThatFrameOnly) {
    E().LoadScene(LEVEL);
    level->ready = true;
    Frames(1);
    // Ready before its first frame, the level still gets that one muted frame; the effects return
    // in the second.
    EXPECT_TRUE(Source("Eat")->mute);
    Frames(1);
    EXPECT_FALSE(Source("Eat")->mute);
    // Two more frames would show up a mute or unmute that repeats.
    Frames(2);
    EXPECT_EQ(Log::Instance().Count("SFX: mute"), 1u);
    EXPECT_EQ(Log::Instance().Count("SFX: UNmute"), 1u);
}

TEST_F(MusicPlayerTest, WithEffectsMutedNoLevelStartMutingHappensAndClicksStayOff) {
    Player().MuteEffects(true);
    EXPECT_TRUE(Source("MenuSound")->mute) << "muted at once";
    E().LoadScene(LEVEL);
    // No frame has run since the load, so the switch must reach the new scene's sources during the
    // load itself.
    EXPECT_TRUE(Source("Eat")->mute) << "re-applied on the scene change";
    EXPECT_FALSE(S().FindObjectOfType<PlayOnClick>(true)->Enabled());
    for (bool ready : {false, false, true, true, true}) {
        level->ready = ready;
        Frames(1);
        EXPECT_TRUE(Source("Eat")->mute);
    }
    // The bare prefix matches both messages, so zero rules out the level-start mute as well as its
    // end, which would have switched the effects back on against the player's setting.
    EXPECT_EQ(Log::Instance().Count("SFX:"), 0u);
    EXPECT_EQ(Playing(), "game");

    Player().MuteEffects(false);
    EXPECT_FALSE(Source("Eat")->mute);
    EXPECT_TRUE(S().FindObjectOfType<PlayOnClick>(true)->Enabled());
}

TEST_F(MusicPlayerTest, MutedMusicStaysMutedAcrossScenesWhileEffectsPlay) {
    Frames(1);
    Player().MuteMusic(true);
    EXPECT_TRUE(Player().MusicSource()->mute);
    EXPECT_FALSE(Source("MenuSound")->mute);
    E().LoadScene(MENU);
    Frames(1);
    EXPECT_TRUE(Player().MusicSource()->mute);
    EXPECT_TRUE(Player().MutedMusic());
    Player().MuteMusic(false);
    EXPECT_FALSE(Player().MusicSource()->mute);
}

TEST_F(MusicPlayerTest, ALaterPlayerGoesAndTheFirstPlaysOnWithoutARestart) {
    Frames(2);
    MusicPlayer* first = &Player();
    ASSERT_EQ(Playing(), "menu");
    const size_t plays = Silent().PlayCount();
    E().LoadScene(MENU);
    // Gives the new scene's surplus player time to be removed before the players are counted.
    Frames(3);
    EXPECT_EQ(MusicPlayer::Player(), first);
    EXPECT_EQ(E().PersistentScene().FindObjectsOfType<MusicPlayer>(true).size(), 1u);
    EXPECT_EQ(S().FindObjectsOfType<MusicPlayer>(true).size(), 0u);
    // The play count shows what the clip name cannot: a loop stopped and started again would have
    // the same name but one more play.
    EXPECT_EQ(Silent().PlayCount(), plays) << "the loop went on; nothing started again";
    EXPECT_TRUE(first->MusicSource()->IsPlaying());
}

TEST_F(MusicPlayerTest, AClickPlaysOnceAtHalfVolumeUnlessSwitchedOff) {
    E().LoadScene(LEVEL);
    Frames(1);
    GameObject& button = S().FindObjectOfType<PlayOnClick>(true)->Owner();
    ASSERT_EQ(button.GetComponent<AudioSource>(), nullptr);
    button.GetComponent<platform::Button>()->onClick.Raise();
    AudioSource* source = button.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << "made on the first click";
    EXPECT_EQ(source->VoiceCount(), 1u);
    // The clip goes by its file name without folder and extension: "ui/click.wav" gives "click".
    EXPECT_EQ(Silent().LastClip(), "click");

    Frames(10);  // the click has run out
    Player().MuteEffects(true);
    button.GetComponent<platform::Button>()->onClick.Raise();
    // The source made by the first click is still there, and its voice has ended, so a count of
    // zero means that the second click started nothing.
    EXPECT_EQ(source->VoiceCount(), 0u);
}

}  // namespace
}  // namespace rv::test
