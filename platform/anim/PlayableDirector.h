#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TimelineAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

// What happens when playback reaches the end of the timeline.
enum class DirectorWrapMode {
    Hold,  // stay on the last moment, still playing, until stopped
    Loop,  // start over; the signals fire again on each pass
    None,  // stop (time back to 0)
};

// The clock a timeline plays on.
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };

// The cut-scene player. While playing it advances in its Update (on game time unless told otherwise, so
// it slows and stops with the time scale) and fires each signal once when playback passes its time:
// every signal whose time lies in (previous time, new time] of a frame fires, in time order, however
// large or small the frame's step. A signal at time 0 fires on the first step after Play.
class PlayableDirector : public Component {
  public:
    const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
    // Sets the timeline; a playing one is stopped first.
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);
    DirectorWrapMode extrapolationMode() const { return wrap_; }
    void SetExtrapolationMode(DirectorWrapMode mode) { wrap_ = mode; }
    DirectorUpdateMode timeUpdateMode() const { return updateMode_; }
    void SetTimeUpdateMode(DirectorUpdateMode mode) { updateMode_ = mode; }
    // Plays when the component is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts from the beginning when stopped, resumes when paused; no change while playing. Does nothing
    // without a timeline.
    void Play();
    // Stops and rewinds to 0; signals will fire again on the next play.
    void Stop();
    // Holds the current time until Play.
    void Pause();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the timeline.
    double time() const { return time_; }
    // Moves playback to t (clamped to the timeline); signals between the old and new time do not fire.
    void SetTime(double t);
    // The timeline's length, 0 without one.
    double duration() const { return asset_ ? asset_->duration() : 0; }

    // Raised with each signal's name as it fires, after the receivers on this object have run.
    Event<const std::string&> signalFired;
    // Raised when playback starts from the beginning and when it stops (by Stop or at the end).
    Event<> played;
    Event<> stopped;

    // Advances by dt seconds (Update calls it with the frame's time).
    void Advance(double dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State { Stopped, Playing, Paused };

    // Fires the signals in (from, to], or [from, to] for the first step of a pass. Returns false when a
    // reaction stopped playback, changed the timeline or restarted it, so the caller stops advancing.
    bool FireBetween(double from, double to, bool inclusiveStart);
    void Fire(const std::string& signal);

    std::shared_ptr<TimelineAsset> asset_;
    DirectorWrapMode wrap_ = DirectorWrapMode::Hold;
    DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
    bool playOnAwake_ = false;
    State state_ = State::Stopped;
    double time_ = 0;
    bool passStart_ = false;        // no step taken yet in this pass: a signal at the start time is still due
    std::uint64_t generation_ = 0;  // bumped by Play from the start, Stop and timeline changes
};

}  // namespace engine
