#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "AudioClip.h"
#include "AudioMixerGroup.h"
#include "platform/engine/Component.h"

namespace engine {

class Transform;

// One clip sounding on a source: the source's own clip, or a one-shot added to it.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;  // the one-shot's own factor; 1 for the source's clip
    float time = 0;         // seconds played
    bool loop = false;
};

// A sound emitter: its own clip (music, a looping engine) and any number of one-shot effects on top. A
// one-shot never cuts what the source already plays: it adds a voice, so effects played in a row on one
// source all sound to their end. Playback runs on real time (sound goes on while the game is paused)
// and advances in the source's Update; the audio back end mixes the voices it reads here.
class AudioSource : public Component {
  public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Sets the source's clip; a playing clip goes on until Play or Stop.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    // 0..1.
    float volume() const { return volume_; }
    void SetVolume(float v);
    // Playback speed factor, 0..3 (0 holds the sound).
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    // Also changes a clip already playing.
    void SetLoop(bool on);
    bool mute() const { return mute_; }
    void SetMute(bool on) { mute_ = on; }
    // Plays the clip each time the source is enabled. Off unless set.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    // The mixer group the source feeds, or none (straight to the output).
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { group_ = std::move(group); }
    // 0 flat, 1 fully positional.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b);

    // Plays the clip from its start (restarting it when it plays). Does nothing without a clip.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds everything until UnPause; a paused source does not count as playing.
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Adds clip as a one-shot at volumeScale × the source's volume. A null clip is ignored with a warning.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // True while the clip or any one-shot sounds, and the source is not paused.
    bool isPlaying() const { return !paused_ && (main_.has_value() || !oneShots_.empty()); }
    // Seconds into the source's clip; 0 when it is not playing.
    float time() const { return main_ ? main_->time : 0; }

    // The voice of the source's clip, when it plays.
    const std::optional<AudioVoice>& mainVoice() const { return main_; }
    // One-shots sounding, oldest first.
    const std::vector<AudioVoice>& oneShots() const { return oneShots_; }
    // What the back end multiplies a voice by: 0 when muted, else volume × the voice's factor × the gain
    // of the mixer group and its parents.
    float EffectiveVolume(const AudioVoice& voice) const;

    // Copies every setting (clip, volume, pitch, loop, mute, play-on-awake, group, spatial blend) of
    // another source; what it plays is not copied.
    void CopySettingsFrom(const AudioSource& other);
    // A new object under parent (the original's parent when none) named after the original's object with
    // "(Clone)", carrying a source with the original's settings. It plays at once when the original plays
    // on awake.
    static AudioSource* Instantiate(const AudioSource& original, Transform* parent = nullptr);

    // Advances playback by dt seconds of real time (Update calls it).
    void Advance(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    float spatialBlend_ = 0;
    bool paused_ = false;
    std::shared_ptr<AudioMixerGroup> group_;
    std::optional<AudioVoice> main_;
    std::vector<AudioVoice> oneShots_;
};

}  // namespace engine
