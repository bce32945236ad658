// Audio: the silent backend when headless or without a device, sources, mute, one-shots and
// the spatial roll-off; the mixer on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace rv::platform {
namespace {

// Plays a short clip through audio sources and checks which voices run and how loud they are.
// AudioTest works on the headless engine, whose silent backend counts plays and exposes voice
// volumes, so running frames stands in for listening. WindowedAudioTest builds its own engine with
// headless off, after ScopedEnv has chosen the SDL audio driver, to reach the fallback to silence
// and the real mixer.
class AudioTest : public test::EngineTest {
protected:
    std::shared_ptr<AudioClip> Bump() { return Assets::Of(E()).Load<AudioClip>("demo/bump.wav"); }
    // The cast to a reference throws std::bad_cast under another backend, so a test cannot read
    // its counters from the wrong type.
    SilentAudioBackend& Silent() { return dynamic_cast<SilentAudioBackend&>(AudioSystem::Of(E()).Backend()); }
    AudioSource& Source(Vec2 at = {}) {
        GameObject& o = S().CreateObject("speaker");
        o.SetPosition(at);
        auto& s = o.AddComponent<AudioSource>();
        s.clip = Bump();
        return s;
    }
};

TEST_F(AudioTest, HeadlessIsSilentButKeepsTime) {
    ASSERT_TRUE(AudioSystem::Of(E()).Silent());
    AudioSource& s = Source();
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(Silent().PlayCount(), 1u);
    EXPECT_EQ(Silent().LastClip(), "bump");
    Frames(12);  // 0.2 s: past the 0.12 s clip
    EXPECT_FALSE(s.IsPlaying());
    s.loop = true;
    s.Play();
    // At the same step 60 frames last one second, about eight times the clip, so only looping can
    // keep it playing.
    Frames(60);
    EXPECT_TRUE(s.IsPlaying());
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, MuteOneShotsAndDisablingAreHeard) {
    AudioSource& s = Source();
    s.volume = 0.5f;
    s.PlayOneShot(Bump(), 0.2f);
    EXPECT_FALSE(s.IsPlaying());  // one-shots are not the main clip
    EXPECT_EQ(s.VoiceCount(), 1u);
    // The source's own volume: the 0.2 given to the one-shot does not enter into it.
    EXPECT_FLOAT_EQ(s.HeardVolume(), 0.5f);
    s.mute = true;
    EXPECT_FLOAT_EQ(s.HeardVolume(), 0.0f);
    s.Play();
    EXPECT_EQ(Silent().PlayCount(), 2u);  // muted sounds still run, at volume 0
    EXPECT_TRUE(s.IsPlaying());
    // Deactivating the owner ends the voices at once, without a frame in between.
    s.Owner().SetActive(false);
    EXPECT_EQ(s.VoiceCount(), 0u);
    s.Play();  // an inactive source plays nothing
    // Still the one-shot and the first Play, nothing more.
    EXPECT_EQ(Silent().PlayCount(), 2u);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject& o = S().CreateObject("music");
    // Inactive before the source is added, so the clip and playOnAwake are set by the time
    // activation enables it.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = Bump();
    s.playOnAwake = true;
    EXPECT_FALSE(s.IsPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioTest, LinearRolloffFadesBetweenMinAndMaxDistance) {
    S().CreateObject("ears").AddComponent<AudioListener>();
    struct Case {
        float x;
        float volume;
    };
    // Minimum distance 1, maximum 21: full up to 1, then down in a straight line to 0 at 21.
    for (Case c : {Case{0.5f, 1.0f}, Case{1.0f, 1.0f}, Case{11.0f, 0.5f}, Case{-16.0f, 0.25f},
                   Case{21.0f, 0.0f}, Case{40.0f, 0.0f}}) {
        AudioSource& s = Source({c.x, 0});
        s.spatialBlend = 1.0f;
        s.rolloff = AudioSource::Rolloff::linear;
        s.minDistance = 1.0f;
        s.maxDistance = 21.0f;
        s.dopplerLevel = 0.0f;
        // Between the limits the volume is (21 - distance) / (21 - 1): 10 / 20 = 0.5 at 11. At -16
        // the distance is 16, giving 5 / 20 = 0.25, so the side does not matter.
        EXPECT_NEAR(s.HeardVolume(), c.volume, 1e-5) << "at " << c.x;
        // With no spatial blend distance is ignored, so even the source at 40 is heard in full.
        s.spatialBlend = 0.0f;
        EXPECT_FLOAT_EQ(s.HeardVolume(), 1.0f);
    }
}

TEST_F(AudioTest, LiveVolumeFollowsMuteAndDistance) {
    S().CreateObject("ears").AddComponent<AudioListener>();
    AudioSource& s = Source({11, 0});
    s.spatialBlend = 1.0f;
    s.rolloff = AudioSource::Rolloff::linear;
    // The minimum distance keeps its default here; the 0.5 expected at 11 relies on that default
    // being 1.
    s.maxDistance = 21.0f;
    s.loop = true;
    s.Play();
    // HeardVolume is worked out on request, but a running voice takes over mute and position when
    // a frame runs, so each reading below needs a frame first.
    Frames(1);
    auto voice = [&] {
        // The silent backend numbers voices from 1.
        return Silent().VolumeOf(1);
    };
    EXPECT_NEAR(voice(), 0.5f, 1e-5);
    s.mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(voice(), 0.0f);
    s.mute = false;
    // Distance 1 is just at the minimum, where the volume is full again.
    s.Owner().SetPosition(Vec2{1, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(voice(), 1.0f);
}

// Sets an environment variable for one test and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name_, const char* value) : name(name_) {
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name;
    // Empty means the variable was not set, which differs from set to ""; the destructor then
    // removes it instead of restoring a value.
    std::optional<std::string> previous;
};

class WindowedAudioTest : public ::testing::Test {
protected:
    WindowedAudioTest() {
        Log::Instance().SetEcho(false);
        // The log is shared by the whole process, so older lines must go before a test searches it
        // for a message.
        Log::Instance().Clear();
    }
    EngineConfig Config() {
        EngineConfig c;
        c.headless = false;
        c.dataDir = dir.Path();
        return c;
    }
    test::ScratchDir dir;
};

TEST_F(WindowedAudioTest, NoSoundDeviceMeansSilentAndTheGameGoesOn) {
    // Declared before the engine so that the driver is chosen when audio starts, and restored only
    // after the engine is destroyed.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Engine engine(Config());
    AudioSystem& audio = AudioSystem::Of(engine);
    EXPECT_TRUE(audio.Silent());
    EXPECT_TRUE(Log::Instance().Contains("Audio: no sound device"));
    auto clip = Assets::Of(engine).Load<AudioClip>("demo/bump.wav");
    ASSERT_TRUE(clip);
    auto& s = engine.ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = clip;
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    engine.RunFrames(3);
}

TEST_F(WindowedAudioTest, TheMixerPlaysOnTheDummyDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine engine(Config());
    AudioSystem& audio = AudioSystem::Of(engine);
    ASSERT_FALSE(audio.Silent());
    EXPECT_EQ(audio.Backend().Kind(), "mixer");
    auto clip = Assets::Of(engine).Load<AudioClip>("demo/bump.wav");
    ASSERT_TRUE(clip && clip->Chunk());
    EXPECT_NEAR(clip->Length(), 0.12f, 0.01f);
    auto& s = engine.ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    s.PlayOneShot(clip);
    EXPECT_EQ(s.VoiceCount(), 1u);
}

}  // namespace
}  // namespace rv::platform
