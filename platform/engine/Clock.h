#pragma once

#include <chrono>

namespace engine {

// The source of real (unscaled) time the frame loop reads. The engine reads no other clock.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since some fixed origin; never goes backwards.
    virtual double Now() const = 0;
};

// The process's monotonic clock, for real runs.
class SteadyClock : public Clock {
  public:
    SteadyClock() : origin_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
    }

  private:
    std::chrono::steady_clock::time_point origin_;
};

// A clock that only moves when told to, so tests and headless runs step frames deterministically.
class ManualClock : public Clock {
  public:
    double Now() const override { return now_; }
    // Moves time forwards by seconds.
    void Advance(double seconds) { now_ += seconds; }
    // Sets the current time (must not go backwards).
    void Set(double seconds) { now_ = seconds; }

  private:
    double now_ = 0;
};

}  // namespace engine
