#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A named marker on a timeline that calls back into the game when playback passes its time.
struct TimelineSignal {
    float time = 0;    // seconds from the timeline's start
    std::string name;  // what receivers react to
};

// A cut scene as data: its length and its signals. Tracks that move objects and cameras are the
// renderer's and animators' business; the player only needs the length and the signals.
class TimelineAsset {
  public:
    explicit TimelineAsset(std::string name = "Timeline", float duration = 0)
        : name_(std::move(name)), duration_(duration < 0 ? 0 : duration) {}

    const std::string& name() const { return name_; }
    // Length in seconds.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds < 0 ? 0 : seconds; }
    // Adds a signal; signals are kept in time order (those at the same time in the order added). A time
    // outside 0..duration is clamped into it.
    void AddSignal(float time, std::string name);
    const std::vector<TimelineSignal>& signals() const { return signals_; }

  private:
    std::string name_;
    float duration_ = 0;
    std::vector<TimelineSignal> signals_;
};

}  // namespace engine
