#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/app/DateTime.h"

namespace engine {

// A time zone written as a POSIX TZ rule, such as "CET-1CEST,M3.5.0,M10.5.0/3": a standard offset and,
// optionally, a summer offset with the days on which summer time begins and ends ("Mm.w.d[/time]"; w 5 is
// the last such weekday of the month). It turns moments in universal time into the local wall time a
// device in that zone shows, so a clock can be run across a daylight-saving change.
class TimeZoneRule {
  public:
    // The rule of a text, or nothing when the text is not a rule of this form.
    static std::optional<TimeZoneRule> Parse(std::string_view text);
    // The local wall time of a moment given in universal time.
    DateTime ToLocal(DateTime utc) const;
    // Seconds the zone is ahead of universal time at that moment.
    int OffsetSeconds(DateTime utc) const;

  private:
    // A day of the year on which the offset changes: month, week (1..5) and weekday (0 Sunday), and the
    // local time of day of the change in seconds.
    struct Change {
        int month = 0;
        int week = 0;
        int weekday = 0;
        int seconds = 7200;
    };
    // The change of a year, as universal time, given the offset in force before it.
    static DateTime ChangeMoment(const Change& change, int year, int offsetBefore);

    int standardOffset_ = 0;  // seconds ahead of universal time
    int summerOffset_ = 0;
    bool hasSummer_ = false;
    Change summerStart_;
    Change summerEnd_;
};

}  // namespace engine
