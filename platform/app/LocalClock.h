#pragma once

#include <memory>

#include "platform/app/DateTime.h"

namespace engine {

// Where the local date and time come from. Real runs read the device clock; tests install a
// ManualLocalTime and move it forwards and backwards as a player changing the device clock would.
class LocalTimeSource {
  public:
    virtual ~LocalTimeSource() = default;
    // The current local date and time.
    virtual DateTime Now() const = 0;
};

// The device's wall clock in its local time zone.
class SystemLocalTime : public LocalTimeSource {
  public:
    DateTime Now() const override;
};

// A local clock that only moves when told to.
class ManualLocalTime : public LocalTimeSource {
  public:
    explicit ManualLocalTime(DateTime start = DateTime::FromCivil(2024, 1, 1)) : now_(start) {}
    DateTime Now() const override { return now_; }
    // Sets the current local time; going backwards is allowed.
    void Set(DateTime now) { now_ = now; }
    // Moves the clock by seconds, either way.
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

  private:
    DateTime now_;
};

// The one place game code asks for the local date and time.
class LocalClock {
  public:
    // The current local date and time.
    static DateTime Now();
    // Midnight of the current local day.
    static DateTime Today() { return Now().Date(); }
    // Installs a source; nullptr goes back to the device clock.
    static void SetSource(std::shared_ptr<LocalTimeSource> source);
    // The source in use.
    static std::shared_ptr<LocalTimeSource> Source();
};

}  // namespace engine
