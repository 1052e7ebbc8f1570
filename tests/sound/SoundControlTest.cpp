// The music and effect player: stored volumes on the music source and the effect bus, the track of the
// moment, the rotation of the effect pool, and the one live player.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameStateManager.h"
#include "game/city/SoundControl.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/GameObject.h"
#include "scenes/GameRoot.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

// Fixture that boots the player through a scene, as the game does. The clip registry is shared by
// the whole process, so the music tracks are put in before the player exists and cleared after
// each test. Tests that need a stored volume at start-up must write it before calling Boot; later
// changes are applied by calling the player.
class SoundControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The player picks a track while starting, so all three must be registered before Boot. At
        // 60 seconds each they outlast the short runs in these tests.
        for (const char* track :
             {SoundControl::kMusicGamePlay, SoundControl::kMusicPolice, SoundControl::kMusicGara})
            engine::AudioClipRegistry::Instance().Register(track, engine::AudioClip::Create(track, 60.0f));
        world.engine().RegisterScene("Root",
                                     [this](engine::Scene&) { GameRoot::EnsureBuilt(world.engine()); });
        // An empty scene: whatever is still there after loading it has survived the scene change.
        world.engine().RegisterScene("Other", [](engine::Scene&) {});
    }
    void TearDown() override { engine::AudioClipRegistry::Instance().Clear(); }

    // Builds the persistent objects the way the first scene does.
    SoundControl& Boot() {
        // The player is used only after a full frame has followed the load. The reference returned
        // stays valid across later scene loads, because the player persists.
        EXPECT_TRUE(world.engine().LoadSceneImmediate("Root"));
        world.Frame();
        return *SoundControl::Instance;
    }
    float MixerVolume(const SoundControl& sound) const {
        // Starting from NaN makes a failed read visible: NaN fails the float comparisons in the
        // callers, whereas 0 would pass for full volume.
        float db = std::numeric_limits<float>::quiet_NaN();
        EXPECT_TRUE(sound.audioMixer->GetFloat(SoundControl::kMixerVolume, db));
        return db;
    }
    // Gives an empty name when the source has no clip, so a missing track shows up as a mismatch
    // instead of a null dereference.
    static std::string Track(const SoundControl& sound) {
        const auto& clip = sound.music_source->clip();
        return clip ? clip->name() : "";
    }

    // Declared before the world, so it is built first and destroyed last: the world's objects live
    // entirely within the temporary preferences.
    TempPrefs prefs;
    testing_support::TestWorld world;
    std::shared_ptr<engine::AudioClip> click = engine::AudioClip::Create("click", 0.2f);
};

TEST_F(SoundControlTest, FreshInstallPlaysTheGarageTrackAtTheDefaultVolumes) {
    SoundControl& sound = Boot();
    EXPECT_FLOAT_EQ(sound.music_source->volume(), 0.4f);
    // The two volumes use different scales. Music is set linearly on its source, 0.4, while the
    // effect volume 0.9 becomes about -0.915 dB on the mixer.
    EXPECT_NEAR(MixerVolume(sound), 20.0f * std::log10(0.9f), 1e-4f);
    EXPECT_EQ(Track(sound), SoundControl::kMusicGara);
    EXPECT_TRUE(sound.music_source->isPlaying());
    // Music is only attenuated by its own volume: it does not pass through the effect bus.
    EXPECT_EQ(sound.music_source->outputAudioMixerGroup(), nullptr);
}

TEST_F(SoundControlTest, EffectLevelIsTwentyLogTenOfTheVolumeAndNeverMinusInfinity) {
    struct Case {
        const char* label;
        float volume;
        float decibels;
    };
    // Half volume is 20 * log10(0.5) = -6.0206 dB. The floor of -80 dB matches a volume of 0.0001,
    // so 1e-6, which would be -120 dB, is raised to it. Zero would give minus infinity and a
    // negative volume NaN. A NaN input needs its own case because comparisons with it are false
    // and a simple clamp can let it through.
    for (Case c : {Case{"full", 1.0f, 0.0f}, Case{"half", 0.5f, -6.0206f}, Case{"default", 0.9f, -0.9151f},
                   Case{"slider at zero", 0.0f, -80.0f}, Case{"quieter than the floor", 1e-6f, -80.0f},
                   Case{"negative", -0.5f, -80.0f},
                   Case{"not a number", std::numeric_limits<float>::quiet_NaN(), -80.0f}}) {
        SCOPED_TRACE(c.label);
        const float db = SoundControl::EffectDecibels(c.volume);
        EXPECT_TRUE(std::isfinite(db));
        EXPECT_NEAR(db, c.decibels, 1e-3f);
    }
}

TEST_F(SoundControlTest, SoundZeroSilencesTheCarAndEffectSounds) {
    // Stored before Boot, so this checks the level the player takes up when it starts, without a
    // call to UpdateVolume.
    PlayerPreb::SetSound(0);
    SoundControl& sound = Boot();
    EXPECT_FLOAT_EQ(MixerVolume(sound), SoundControl::kMutedDecibels);

    sound.PlayShot(click);
    const engine::AudioSource& fx = *sound.sound_sources.front();
    // Muting does not drop the shot: it is still on the source, only with an effective volume of
    // 0.
    ASSERT_EQ(fx.oneShots().size(), 1u);
    EXPECT_EQ(fx.EffectiveVolume(fx.oneShots().front()), 0.0f);
    // The music has its own preference and plays on.
    EXPECT_GT(sound.music_source->volume(), 0.0f);
}

TEST_F(SoundControlTest, EffectsRotateThroughThePoolAndAddToASourceStillPlaying) {
    SoundControl& sound = Boot();
    ASSERT_EQ(sound.sound_sources.size(), 3u);
    std::vector<int> used;
    for (int shot = 0; shot < 4; ++shot) {
        std::vector<std::size_t> before;
        // The source that took a shot is found by comparing the one-shot counts before and after.
        // No frame runs between the shots, so none of the 0.2 second clicks can end and lower a
        // count.
        for (auto& s : sound.sound_sources) before.push_back(s->oneShots().size());
        sound.PlayShot(click);
        for (int i = 0; i < 3; ++i)
            if (sound.sound_sources[i]->oneShots().size() > before[i]) used.push_back(i + 1);
    }
    // Sources are numbered from 1 here. With three in the pool, the fourth shot wraps round to the
    // first.
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 1}));
    // The first source was still sounding its first click: the fourth plays alongside it.
    EXPECT_EQ(sound.sound_sources[0]->oneShots().size(), 2u);
    EXPECT_FLOAT_EQ(sound.sound_sources[0]->volume(), 0.9f);
}

TEST_F(SoundControlTest, TrackFollowsTheGameStateAndTheMission) {
    SoundControl& sound = Boot();
    struct Case {
        const char* label;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*enter)();
        MissionType mission;
        const char* track;
    };
    // The police track needs both the Play state and the bank mission: the last case keeps the
    // mission but has left Play, and gets the garage track. The cases run in order on one player,
    // so free roam followed by another challenge also checks that asking for the same track again
    // starts it from the beginning.
    for (Case c :
         {Case{"bank chase", [] { GameStateManager::Play(); }, MissionType::RopeBank,
               SoundControl::kMusicPolice},
          Case{"free roam", [] { GameStateManager::Play(); }, MissionType::None,
               SoundControl::kMusicGamePlay},
          Case{"another challenge", [] { GameStateManager::Play(); }, MissionType::Rada,
               SoundControl::kMusicGamePlay},
          Case{"garage", [] { GameStateManager::Main(); }, MissionType::None, SoundControl::kMusicGara},
          Case{"bank chase won", [] { GameStateManager::Complete(); }, MissionType::RopeBank,
               SoundControl::kMusicGara}}) {
        SCOPED_TRACE(c.label);
        c.enter();
        UIInstance::Instance->currentMission = c.mission;
        world.Frames(30);  // the previous track has played a while
        // No frame runs between the change and the checks, so a restarted track still reads
        // exactly 0.
        sound.ChangeMusic();
        EXPECT_EQ(Track(sound), c.track);
        EXPECT_TRUE(sound.music_source->isPlaying());
        EXPECT_FLOAT_EQ(sound.music_source->time(), 0.0f);  // from its beginning
    }
}

TEST_F(SoundControlTest, CarSoundsComeBackAtTheStoredLevel) {
    SoundControl& sound = Boot();
    sound.OffCarSound();
    EXPECT_FLOAT_EQ(MixerVolume(sound), -80.0f);
    // A plain conversion of -80 dB would leave a gain of 0.0001. The bus treats the muted level as
    // complete silence, hence the exact comparison.
    EXPECT_EQ(sound.audioMixer->FindMatchingGroups("Effects").front()->EffectiveGain(), 0.0f);

    PlayerPreb::SetSound(0.5f);  // the settings slider moved while the HUD was hidden
    // The level is read from the preference again, not remembered from before the mute: 0.5 gives
    // -6.0206 dB, where the old default would give -0.9151.
    sound.OnCarSound();
    EXPECT_NEAR(MixerVolume(sound), -6.0206f, 1e-3f);
}

TEST_F(SoundControlTest, SettingsChangeReachesBothVolumes) {
    SoundControl& sound = Boot();
    PlayerPreb::SetMusic(0.1f);
    PlayerPreb::SetSound(0.0f);
    // One call applies both preferences: the music volume as it is, and the effect volume 0 as the
    // -80 dB floor.
    sound.UpdateVolume();
    EXPECT_FLOAT_EQ(sound.music_source->volume(), 0.1f);
    EXPECT_FLOAT_EQ(MixerVolume(sound), -80.0f);
}

TEST_F(SoundControlTest, OnePlayerForTheRunALaterOneRemovesItselfWithoutTouchingTheMusic) {
    SoundControl& sound = Boot();
    // Moves the track well away from 0, so that a restart caused by the second player would show
    // in its time.
    world.Frames(60);
    const float playedFor = sound.music_source->time();
    ASSERT_GT(playedFor, 0.5f);

    engine::GameObject* extra = world.Create("SoundControl (2)");
    engine::AudioSource* extraMusic =
        world.Create("Music", &extra->transform())->AddComponent<engine::AudioSource>();
    auto* duplicate = extra->AddComponent<SoundControl>();
    // The duplicate gets a music source of its own before its first frame, wired like a real
    // player.
    duplicate->music_source = extraMusic;
    // Taken while the object still exists. The handle turns false once the object is destroyed,
    // whereas the raw pointer would dangle.
    engine::Handle<engine::GameObject> extraHandle = extra;
    world.Frame();
    EXPECT_FALSE(extraHandle);
    EXPECT_EQ(SoundControl::Instance.get(), &sound);
    EXPECT_GT(sound.music_source->time(), playedFor);  // not restarted

    ASSERT_TRUE(world.engine().LoadSceneImmediate("Other"));
    world.Frame();
    EXPECT_EQ(SoundControl::Instance.get(), &sound);
    EXPECT_TRUE(sound.music_source->isPlaying());
}

TEST_F(SoundControlTest, ClipsByIndexPlayOnThePoolOrOnANewLoopingSource) {
    SoundControl& sound = Boot();
    sound.mListAudio = {engine::AudioClip::Create("horn", 1.0f), engine::AudioClip::Create("siren", 3.0f)};

    // The index picks the clip, not the source. The first shot goes to the first source in the
    // pool, whose own volume becomes 0.3.
    sound.PlayAudioClipByIndex(0, 0.3f);
    const engine::AudioSource& first = *sound.sound_sources[0];
    ASSERT_EQ(first.oneShots().size(), 1u);
    EXPECT_EQ(first.oneShots().front().clip->name(), "horn");
    EXPECT_FLOAT_EQ(first.volume(), 0.3f);

    // Looping does not take a source from the pool: a new one is made as a child of the player.
    engine::AudioSource* loop = sound.LoopAudio(1, true, 0.7f);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->transform().parent(), &sound.transform());
    EXPECT_EQ(loop->clip()->name(), "siren");
    EXPECT_TRUE(loop->loop());
    EXPECT_FLOAT_EQ(loop->volume(), 0.7f);
    EXPECT_TRUE(loop->isPlaying());
    // Made like the pool's sources: it sounds through the effect bus.
    EXPECT_EQ(loop->outputAudioMixerGroup(), first.outputAudioMixerGroup());

    // Indices outside the list do nothing.
    EXPECT_EQ(sound.LoopAudio(2, false, 1.0f), nullptr);
    // The horn used the first source, so the second is next in the rotation; it would hold a shot
    // if the index -1 were accepted.
    sound.PlayAudioClipByIndex(-1, 1.0f);
    EXPECT_EQ(sound.sound_sources[1]->oneShots().size(), 0u);
}

}  // namespace
