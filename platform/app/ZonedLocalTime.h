#pragma once

#include "platform/app/LocalClock.h"
#include "platform/app/TimeZoneRule.h"

namespace engine {

// A local clock of a device in a given time zone, moved by tests in universal time: advancing it by a day
// across a daylight-saving change moves the wall time it shows by 23 or 25 hours, as a phone's does.
class ZonedLocalTime : public LocalTimeSource {
  public:
    ZonedLocalTime(TimeZoneRule zone, DateTime utcStart) : zone_(zone), utc_(utcStart) {}
    // The wall time of the zone now.
    DateTime Now() const override { return zone_.ToLocal(utc_); }
    // Moves universal time by seconds, either way.
    void Advance(double seconds) { utc_ = utc_.AddSeconds(seconds); }
    // The current moment in universal time.
    DateTime utc() const { return utc_; }

  private:
    TimeZoneRule zone_;
    DateTime utc_;
};

}  // namespace engine
