/*
 * Plays the game's sound through three outlets: one source for music, a rotating pool for one-shot
 * effects, and a mixer level for the car. Awake settles which player is Instance and fills the
 * pool queue; OnEnable then applies the stored volumes and picks the track. carSoundOff_ remembers
 * a mute, so that a later UpdateVolume during play does not undo it.
 */
#include "game/city/SoundControl.h"

#include <algorithm>
#include <cmath>

#include "framework/GameStateManager.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

engine::Handle<SoundControl> SoundControl::Instance;

// The negated test below also sends negative volumes and NaN to the muted level.
float SoundControl::EffectDecibels(float volume) {
    // A "Sound" of 0 (the settings slider all the way down) has no logarithm; the muted level is just as
    // silent and keeps the mixer out of minus infinity.
    if (!(volume > 0)) return kMutedDecibels;
    // A volume of 1 gives 0 dB and 0.1 gives -20 dB; 0.00001 would give -100 dB and is held at
    // -80.
    return std::max(kMutedDecibels, 20.0f * std::log10(volume));
}

bool SoundControl::IsInstance() const {
    return Instance.get() == this;
}

void SoundControl::Awake() {
    SoundControl* recorded = Instance.get();
    // A recorded player already marked for destruction does not count, so the new one can take its
    // place.
    if (recorded && recorded != this && !recorded->IsDestroyRequested()) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    queue_sources.assign(sound_sources.begin(), sound_sources.end());
    gameObject().engine().DontDestroyOnLoad(&gameObject());
}

void SoundControl::OnEnable() {
    // A duplicate may still be enabled before its destruction takes effect; without this test it
    // would start a second track.
    if (!IsInstance()) return;
    UpdateVolume();
    ChangeMusic();
}

void SoundControl::UpdateVolume() {
    if (music_source) music_source->SetVolume(PlayerPreb::Music());
    // A slider moved on the pause's settings must not bring the paused car's sounds back; outside play
    // (the garage) nothing keeps them off.
    const bool muted = carSoundOff_ && GameStateManager::CurrentState() == GameState::Play;
    if (audioMixer)
        audioMixer->SetFloat(kMixerVolume, muted ? kMutedDecibels : EffectDecibels(PlayerPreb::Sound()));
}

void SoundControl::ChangeMusic() {
    if (GameStateManager::CurrentState() == GameState::Play) {
        const bool bankChase =
            UIInstance::Instance && UIInstance::Instance->currentMission == MissionType::RopeBank;
        PlayMusic(bankChase ? kMusicPolice : kMusicGamePlay);
    } else {
        PlayMusic(kMusicGara);
    }
}

void SoundControl::PoliceChaseSound() {
    PlayMusic(kMusicPolice);
}

// Looping is not set here, so whether the clip repeats depends on how the music source is set up.
void SoundControl::ChangeSoundLoop(std::shared_ptr<engine::AudioClip> clip) {
    if (!music_source) return;
    music_source->SetClip(std::move(clip));
    music_source->Play();
}

void SoundControl::OffCarSound() {
    carSoundOff_ = true;
    if (audioMixer) audioMixer->SetFloat(kMixerVolume, kMutedDecibels);
}

void SoundControl::OnCarSound() {
    carSoundOff_ = false;
    // The preference is read anew, so a slider moved during the mute takes effect now.
    if (audioMixer) audioMixer->SetFloat(kMixerVolume, EffectDecibels(PlayerPreb::Sound()));
}

void SoundControl::PlayShot(std::shared_ptr<engine::AudioClip> clip) {
    engine::AudioSource* source = NextSource();
    if (!source) return;
    // Set on each shot, because a pooled source still has the volume of its last use, perhaps one
    // from PlayAudioClipByIndex.
    source->SetVolume(PlayerPreb::Sound());
    source->PlayOneShot(std::move(clip));
}

void SoundControl::PlayAudioClipByIndex(int idx, float volume) {
    if (idx < 0 || idx >= static_cast<int>(mListAudio.size())) {
        engine::Log::Warning("SoundControl: no clip at index " + std::to_string(idx));
        return;
    }
    engine::AudioSource* source = NextSource();
    if (!source) return;
    // The caller's volume is used as it is; the stored "Sound" is not applied to it.
    source->SetVolume(volume);
    source->PlayOneShot(mListAudio[idx]);
}

engine::AudioSource* SoundControl::LoopAudio(int idx, bool loop, float volume) {
    if (idx < 0 || idx >= static_cast<int>(mListAudio.size())) {
        engine::Log::Warning("SoundControl: no clip at index " + std::to_string(idx));
        return nullptr;
    }
    // Only the first source serves as the template: if it is gone, the result is nullptr even when
    // others are alive.
    if (sound_sources.empty() || !sound_sources.front()) return nullptr;
    // The new source joins neither the pool nor any list, so nothing here stops it later; a caller
    // that wants to end a loop must keep the returned pointer.
    engine::AudioSource* source = engine::AudioSource::Instantiate(*sound_sources.front(), &transform());
    source->SetClip(mListAudio[idx]);
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->Play();
    return source;
}

// The value is not stored, so the next UpdateVolume replaces it with the "Music" preference.
void SoundControl::SetupVolume(float volume) {
    if (music_source) music_source->SetVolume(volume);
}

void SoundControl::ChangeSound() {}

void SoundControl::PlayMusic(const char* track) {
    if (!music_source) return;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClipRegistry::Instance().Load(track);
    if (!clip) return;  // the registry has said which
    music_source->SetClip(std::move(clip));
    music_source->Play();
}

// Each pass either drops a dead source or returns a live one, so the loop ends. A queue of dead,
// B, C returns B and leaves C, B; with three live sources the fourth effect is back on the first.
engine::AudioSource* SoundControl::NextSource() {
    while (!queue_sources.empty()) {
        engine::Handle<engine::AudioSource> head = queue_sources.front();
        queue_sources.pop_front();
        if (!head) continue;  // a source destroyed with its object leaves the pool
        queue_sources.push_back(head);
        return head.get();
    }
    return nullptr;
}
