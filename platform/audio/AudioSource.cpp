/*
 * Models playback without making sound: a source holds at most one main voice and a list of
 * one-shots, and each voice counts how far into its clip it is. Play and PlayOneShot create
 * voices, Update advances them by unscaled time, and voices that reach their end are removed.
 * Disabling the source drops them all, so enabling it again starts from nothing unless
 * play-on-awake is set.
 */
#include "AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// Moves a voice on by dt; false once a non-looping voice has played to its end.
bool Step(AudioVoice& v, float dt) {
    float length = v.clip ? v.clip->length() : 0;
    v.time += dt;
    if (v.time < length) return true;
    if (v.loop && length > 0) {
        // The overshoot is kept: a 2 s loop that reaches 2.25 s goes on at 0.25 s, and a step
        // longer than the clip still lands inside it.
        v.time = std::fmod(v.time, length);
        return true;
    }
    return false;
}

}  // namespace

void AudioSource::SetVolume(float v) {
    // Not-a-number is caught first because clamp would pass it through; the old value stays.
    volume_ = std::isnan(v) ? volume_ : std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float p) {
    pitch_ = std::isnan(p) ? pitch_ : std::clamp(p, 0.0f, 3.0f);
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    if (main_) main_->loop = on;
}

void AudioSource::SetSpatialBlend(float b) {
    spatialBlend_ = std::isnan(b) ? spatialBlend_ : std::clamp(b, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!clip_) return;
    // The voice holds its own clip pointer and loop flag, so a later SetClip leaves it alone.
    // One-shots already sounding are not touched.
    main_ = AudioVoice{clip_, 1, 0, loop_};
    paused_ = false;
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on " + name() + " was called with no clip");
        return;
    }
    oneShots_.push_back(AudioVoice{std::move(clip), std::max(0.0f, volumeScale), 0, false});
}

float AudioSource::EffectiveVolume(const AudioVoice& voice) const {
    if (mute_) return 0;
    float gain = group_ ? group_->EffectiveGain() : 1.0f;
    return volume_ * voice.volumeScale * gain;
}

void AudioSource::CopySettingsFrom(const AudioSource& other) {
    clip_ = other.clip_;
    volume_ = other.volume_;
    pitch_ = other.pitch_;
    loop_ = other.loop_;
    mute_ = other.mute_;
    playOnAwake_ = other.playOnAwake_;
    group_ = other.group_;
    spatialBlend_ = other.spatialBlend_;
}

AudioSource* AudioSource::Instantiate(const AudioSource& original, Transform* parent) {
    Engine& engine = original.gameObject().engine();
    GameObject* go = engine.CreateGameObject(original.gameObject().name() + "(Clone)",
                                             parent ? parent : original.transform().parent());
    auto* copy = go->AddComponent<AudioSource>();
    copy->CopySettingsFrom(original);
    // The enable callback ran before the settings arrived; play now what it would have played.
    if (copy->playOnAwake_ && copy->isActiveAndEnabled()) copy->Play();
    return copy;
}

void AudioSource::Advance(float dt) {
    if (paused_ || dt <= 0) return;
    // Voice time counts seconds of the clip, not of the clock: 0.02 s at pitch 1.5 moves each
    // voice 0.03 s.
    dt *= pitch_;
    if (main_ && !Step(*main_, dt)) main_.reset();
    std::erase_if(oneShots_, [dt](AudioVoice& v) { return !Step(v, dt); });
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
}

}  // namespace engine
