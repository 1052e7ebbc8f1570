// Audio models: clips by resource name, sources with one-shots, the mixer's decibel parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

// Checks the sound classes without a sound device, by reading back what they would play. Sources
// hold a main clip and any number of one-shots, mixer groups scale their loudness, and the
// registry finds clips by name. Tests start a sound, let world.RunFor move it on and then compare
// its position, volume or number of voices. The two clips differ widely in length: click ends
// within a test, while music outlasts it.
class AudioTest : public ::testing::Test {
  protected:
    // The registry is one shared instance, so clips left in it could be found by the next test.
    void TearDown() override { AudioClipRegistry::Instance().Clear(); }
    AudioSource* Source(const std::string& name) { return world.Create(name)->AddComponent<AudioSource>(); }

    TestWorld world;
    std::shared_ptr<AudioClip> click = AudioClip::Create("click", 0.5f);
    std::shared_ptr<AudioClip> music = AudioClip::Create("Sounds/GamePlay", 120.0f);
};

TEST_F(AudioTest, MixerVolumeIsInDecibelsClampedAtMinusEighty) {
    AudioMixer mixer;
    auto effects = mixer.AddGroup("Effects");
    mixer.ExposeVolume("volume", effects);
    struct Case {
        const char* label;
        float set;
        float expect;
    };
    // Infinity must end at a limit like any other value that is too large.
    const float inf = std::numeric_limits<float>::infinity();
    // The range is -80 to 20 dB. A linear 0.9 is 20 * log10(0.9), about -0.915 dB, and log10(0)
    // gives minus infinity, which lands on the floor.
    for (Case c : {Case{"default sound 0.9", AudioMixer::LinearToDecibels(0.9f), -0.9151f},
                   Case{"muted car sounds", -80.0f, -80.0f}, Case{"far below", -200.0f, -80.0f},
                   Case{"sound 0 gives minus infinity", 20.0f * std::log10(0.0f), -80.0f},
                   Case{"above the top", 40.0f, 20.0f}, Case{"positive infinity", inf, 20.0f}}) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(mixer.SetFloat("volume", c.set));
        // Starts far outside the range, so a GetFloat that wrote nothing would fail the
        // comparison.
        float got = 1234;
        ASSERT_TRUE(mixer.GetFloat("volume", got));
        EXPECT_NEAR(got, c.expect, 1e-3f);
    }
    // At the floor the bus is silent, not merely quiet.
    mixer.SetFloat("volume", -80.0f);
    // Plain conversion of -80 dB would give a gain of 0.0001, so the floor needs its own case to
    // reach exact zero.
    EXPECT_EQ(effects->EffectiveGain(), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0.0f), -80.0f);
}

TEST_F(AudioTest, MixerRefusesUnknownParametersAndNotANumber) {
    AudioMixer mixer;
    mixer.ExposeVolume("volume", mixer.AddGroup("Effects"));
    mixer.SetFloat("volume", -6.0f);
    float got = 7;
    // Parameter names are case-sensitive: "Volume" is not the exposed "volume".
    EXPECT_FALSE(mixer.SetFloat("Volume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("music", got));
    // A failed read leaves the caller's variable alone.
    EXPECT_EQ(got, 7.0f);
    // A clamp by comparison can let NaN through, so it is refused outright and the last good value
    // of -6 dB stays.
    EXPECT_FALSE(mixer.SetFloat("volume", std::nanf("")));
    mixer.GetFloat("volume", got);
    EXPECT_FLOAT_EQ(got, -6.0f);
}

TEST_F(AudioTest, SourceGainFollowsItsGroupAndItsParents) {
    AudioMixer mixer;
    auto effects = mixer.AddGroup("Effects");
    auto* s = Source("sfx");
    s->SetOutputAudioMixerGroup(effects);
    s->SetVolume(0.9f);
    s->PlayOneShot(click, 0.5f);
    effects->SetVolumeDecibels(AudioMixer::LinearToDecibels(0.9f));
    const AudioVoice& v = s->oneShots().front();
    // The effect volume is applied twice: on the source and on the bus.
    EXPECT_NEAR(s->EffectiveVolume(v), 0.9f * 0.5f * 0.9f, 1e-4f);
    // The group itself is unchanged; silence comes down from its parent.
    mixer.master()->SetVolumeDecibels(-80.0f);
    EXPECT_EQ(s->EffectiveVolume(v), 0.0f);
    // Back to full gain, so the next zero can come from the mute alone.
    mixer.master()->SetVolumeDecibels(0.0f);
    s->SetMute(true);
    EXPECT_EQ(s->EffectiveVolume(v), 0.0f);
}

TEST_F(AudioTest, OneShotOnAPlayingSourceAddsToItInsteadOfCuttingIt) {
    auto* s = Source("sfx");
    auto levelUp = AudioClip::Create("levelUp", 1.0f);
    s->PlayOneShot(click);
    world.RunFor(0.25);
    s->PlayOneShot(levelUp);
    ASSERT_EQ(s->oneShots().size(), 2u);
    EXPECT_EQ(s->oneShots()[0].clip, click);
    EXPECT_NEAR(s->oneShots()[0].time, 0.25f, 0.02f);
    // Exactly zero, because no frame has run since it was started.
    EXPECT_EQ(s->oneShots()[1].time, 0.0f);

    world.RunFor(0.5);  // the click has ended, the level-up sounds on
    // By now the click would be at 0.75 s of 0.5 s and is removed, while levelUp is at 0.5 s of 1
    // s.
    ASSERT_EQ(s->oneShots().size(), 1u);
    EXPECT_EQ(s->oneShots()[0].clip, levelUp);
    EXPECT_TRUE(s->isPlaying());
    // Takes levelUp to 1.1 s, past its end, which leaves the source with nothing to play.
    world.RunFor(0.6);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, EffectsRotatingThroughAPoolOfSourcesStackOnTheReusedOne) {
    // Three sources taken in turn from a queue: the fourth effect lands on the first source again.
    std::vector<AudioSource*> pool{Source("s1"), Source("s2"), Source("s3")};
    std::deque<AudioSource*> queue(pool.begin(), pool.end());
    auto longClip = AudioClip::Create("expoltion", 3.0f);
    // Four effects over three sources: the queue order gives s1, s2, s3 and then s1 again.
    for (int i = 0; i < 4; ++i) {
        AudioSource* s = queue.front();
        queue.pop_front();
        queue.push_back(s);
        s->SetVolume(0.9f);
        // The clip lasts 3 s and the loop only a few frames, so the first effect still sounds when
        // its source is used again.
        s->PlayOneShot(longClip);
        world.Frame();
    }
    EXPECT_EQ(pool[0]->oneShots().size(), 2u);
    EXPECT_EQ(pool[1]->oneShots().size(), 1u);
    EXPECT_EQ(pool[2]->oneShots().size(), 1u);
}

TEST_F(AudioTest, ClipPlaysToItsEndOrLoopsOnRealTime) {
    auto* s = Source("music");
    s->SetClip(click);
    s->Play();
    Time::SetTimeScale(0);  // the review prompt stops game time; sound goes on
    world.RunFor(0.3);
    EXPECT_NEAR(s->time(), 0.3f, 0.02f);
    // 0.6 s in total, past the 0.5 s clip, so a source that does not loop stops.
    world.RunFor(0.3);
    EXPECT_FALSE(s->isPlaying());

    s->SetLoop(true);
    s->Play();
    world.RunFor(1.2);
    EXPECT_TRUE(s->isPlaying());
    // Two full rounds of 0.5 s take 1 s of the 1.2 s, which leaves the position at 0.2 s.
    EXPECT_NEAR(s->time(), 0.2f, 0.02f);
    // Restores the global scale for later tests.
    Time::SetTimeScale(1);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    auto* s = Source("music");
    s->SetClip(music);
    s->Play();
    world.RunFor(1.0);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    world.RunFor(1.0);
    // Two seconds have gone by since Play, but the one spent paused does not count.
    EXPECT_NEAR(s->time(), 1.0f, 0.02f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    world.RunFor(0.5);
    EXPECT_NEAR(s->time(), 1.5f, 0.02f);
}

TEST_F(AudioTest, PlayRestartsStopSilencesEverythingAndNoClipPlaysNothing) {
    auto* s = Source("music");
    // Without a clip Play has no effect, and a caller can tell by isPlaying.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->SetClip(music);
    s->Play();
    s->PlayOneShot(click);
    world.RunFor(1.0);
    s->Play();
    // Play on a source that is already playing goes back to the start instead of carrying on from
    // 1 s.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Stop ends the one-shots along with the main clip.
    EXPECT_TRUE(s->oneShots().empty());
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    // Of the two calls that had no clip, Play and PlayOneShot, just one logs a warning.
    EXPECT_EQ(world.log().Lines(LogLevel::Warning).size(), 1u);
}

TEST_F(AudioTest, DisablingASourceStopsItAndPlayOnAwakePlaysOnEnable) {
    auto* s = Source("engine");
    s->SetClip(music);
    s->SetPlayOnAwake(true);
    // Gives the source something to play, so that disabling it has a sound to stop.
    s->PlayOneShot(click);
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Enabling starts the source's own clip; the click that was cut off does not return.
    EXPECT_EQ(s->mainVoice()->clip, music);
}

TEST_F(AudioTest, CopyOfASourceTakesItsSettingsNotWhatItPlays) {
    AudioMixer mixer;
    auto effects = mixer.AddGroup("Effects");
    auto* holder = world.Create("SoundControl");
    auto* original = world.Create("source", &holder->transform())->AddComponent<AudioSource>();
    original->SetClip(click);
    original->SetVolume(0.4f);
    original->SetOutputAudioMixerGroup(effects);
    original->PlayOneShot(click);

    auto* copy = AudioSource::Instantiate(*original, &holder->transform());
    EXPECT_EQ(copy->gameObject().name(), "source(Clone)");
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    EXPECT_EQ(copy->clip(), click);
    EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
    EXPECT_EQ(copy->outputAudioMixerGroup(), effects);
    // The original's click is still going, yet the copy starts out silent.
    EXPECT_FALSE(copy->isPlaying());

    // The copy then gets its own clip and loop flag, as a looping effect does.
    copy->SetClip(music);
    copy->SetLoop(true);
    copy->Play();
    // Changing the copy must not reach back into the source it was made from.
    EXPECT_EQ(original->clip(), click);
    EXPECT_FALSE(original->loop());
}

TEST_F(AudioTest, ClipsAreFoundByResourceNameThroughRegistryOrLoader) {
    auto& registry = AudioClipRegistry::Instance();
    registry.Register("Sounds/GamePlay", music);
    EXPECT_EQ(registry.Load("Sounds/GamePlay"), music);

    int asked = 0;
    // The loader knows one name and returns null for others, which covers both a hit and a miss.
    registry.SetLoader([&](const std::string& name) -> std::shared_ptr<AudioClip> {
        ++asked;
        return name == "Sounds/Police" ? AudioClip::Create(name, 90.0f) : nullptr;
    });
    auto police = registry.Load("Sounds/Police");
    ASSERT_NE(police, nullptr);
    EXPECT_EQ(police->name(), "Sounds/Police");
    EXPECT_EQ(registry.Load("Sounds/Police"), police);  // kept: the loader is asked once
    EXPECT_EQ(asked, 1);

    EXPECT_EQ(registry.Load("Sounds/Gara"), nullptr);
    // A miss in both registry and loader returns null and logs the requested name, so a wrong name
    // can be traced.
    EXPECT_EQ(world.log().Lines(LogLevel::Warning),
              (std::vector<std::string>{"Audio clip not found: Sounds/Gara"}));
}

TEST_F(AudioTest, BackEndHearsThePlayingSourcesOfActiveObjectsEachFrame) {
    auto backend = std::make_shared<NullAudioBackend>();
    {
        // Lives only to the end of this block, and its destruction ends the link to the engine's
        // frames.
        AudioOutput output(world.engine(), backend);
        auto* music = Source("music");
        auto* quiet = Source("quiet");
        auto* hidden = Source("hidden");
        // The local source hides the fixture's clip of the same name, hence this->.
        music->SetClip(this->music);
        music->Play();
        hidden->PlayOneShot(click);
        hidden->gameObject().SetActive(false);
        world.Frame();
        // Two sources are left out for different reasons: quiet has nothing to play and hidden
        // sits on an inactive object.
        EXPECT_EQ(backend->lastMix(), (std::vector<const AudioSource*>{music}));
        EXPECT_FALSE(quiet->isPlaying());
    }
    world.Frame();  // disconnected with the output
    // Still the single mix from the frame inside the block.
    EXPECT_EQ(backend->mixCount(), 1u);
}

}  // namespace
