#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

// The persistent music and sound-effect player. It plays one music track chosen by the game state and the
// mission, plays short effects on a small pool of sources in turn, and applies the two volume preferences:
// "Music" to the music source, "Sound" to the effect sources and to the mixer level "volume" that the car
// and effect sounds pass through. The first player records itself as Instance and keeps its object across
// scene loads; a later one removes its own object and does nothing else.
class SoundControl : public engine::Component {
  public:
    // The live player; empty when there is none (a destroyed player counts as absent).
    static engine::Handle<SoundControl> Instance;

    // The mixer parameter, in decibels, of the car and effect sounds.
    static constexpr const char* kMixerVolume = "volume";
    // The packaged music tracks: the city's, the police chase's and the garage's.
    static constexpr const char* kMusicGamePlay = "Sounds/GamePlay";  // the city in free roam and missions
    static constexpr const char* kMusicPolice = "Sounds/Police";      // the bank chase and police chases
    static constexpr const char* kMusicGara = "Sounds/Gara";          // every state but play
    // The level that silences the car and effect sounds.
    static constexpr float kMutedDecibels = -80.0f;

    engine::Handle<engine::AudioSource> music_source;                // plays the music track
    std::vector<engine::Handle<engine::AudioSource>> sound_sources;  // the pool for one-shot effects
    std::deque<engine::Handle<engine::AudioSource>> queue_sources;   // the pool in turn; the head plays next
    std::shared_ptr<engine::AudioMixer> audioMixer;                  // carries the "volume" level
    std::shared_ptr<engine::AudioClip> click;                        // button press
    std::shared_ptr<engine::AudioClip> claim;                        // reward claim
    std::shared_ptr<engine::AudioClip> levelUp;                      // upgrade
    std::shared_ptr<engine::AudioClip> CameraFlash;              // camera flash of cut scenes and car shows
    std::shared_ptr<engine::AudioClip> openCarEngine;            // car engine start
    std::shared_ptr<engine::AudioClip> expoltion;                // a wrecked car's explosion
    std::vector<std::shared_ptr<engine::AudioClip>> mListAudio;  // further clips, by index

    // Applies the stored volumes: "Music" to the music source, "Sound" to the mixer level. While play
    // has the car and effect sounds off (a pause or a screen over the HUD), the mixer level stays muted.
    void UpdateVolume();
    // Plays the track of the moment from its start: the police track in the bank chase, the city track in
    // any other mission or free roam while the game plays, the garage track in every other state.
    void ChangeMusic();
    // Plays the police track (the chase overlay).
    void PoliceChaseSound();
    // Plays a clip on the music source (the garage's engine sound).
    void ChangeSoundLoop(std::shared_ptr<engine::AudioClip> clip);
    // Silences the car and effect sounds (the HUD hiding).
    void OffCarSound();
    // Gives them back the level of the stored "Sound" (the HUD showing, the city beginning).
    void OnCarSound();
    // Plays an effect once on the next source of the pool, at the stored "Sound" volume.
    void PlayShot(std::shared_ptr<engine::AudioClip> clip);
    // Plays mListAudio[idx] once on the next source of the pool at volume; an index outside the list does
    // nothing.
    void PlayAudioClipByIndex(int idx, float volume);
    // Starts mListAudio[idx] on a new source made like the first of the pool, under this object, and returns
    // it; nullptr for an index outside the list or an empty pool.
    engine::AudioSource* LoopAudio(int idx, bool loop, float volume);
    // Sets the music source's volume.
    void SetupVolume(float volume);
    // Kept for the screens that bind it; does nothing.
    void ChangeSound();

    // The mixer level of an effect volume: 20·log10(volume) dB, never below the muted level (a volume of 0
    // would otherwise give minus infinity).
    static float EffectDecibels(float volume);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    // True for the recorded player; a duplicate about to go does nothing.
    bool IsInstance() const;
    // Puts a track on the music source and plays it from its start; a track that is not packaged changes
    // nothing.
    void PlayMusic(const char* track);
    // The next live source of the pool, moved to the tail; nullptr when the pool is empty.
    engine::AudioSource* NextSource();
    // True between OffCarSound and OnCarSound.
    bool carSoundOff_ = false;
};
