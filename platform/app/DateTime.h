#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A local calendar date and time with 100-nanosecond resolution, counted in ticks from midnight of
// 1 January of year 1 (proleptic Gregorian calendar). Plain value; no time zone is attached, since the
// game only ever deals in the device's local time.
class DateTime {
  public:
    // Ticks in one second and in one day.
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    // Midnight of 1 January of year 1.
    constexpr DateTime() = default;
    // A date and time from its tick count.
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        DateTime d;
        d.ticks_ = ticks;
        return d;
    }
    // A date and time from calendar fields; the fields must form a valid date (see IsValidDate).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // True when year 1..9999, month 1..12 and day within that month.
    static bool IsValidDate(int year, int month, int day);

    // Ticks since midnight of 1 January of year 1.
    constexpr std::int64_t ticks() const { return ticks_; }
    // Calendar fields.
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(TimeOfDay() / (3600 * kTicksPerSecond)); }
    int minute() const { return static_cast<int>(TimeOfDay() / (60 * kTicksPerSecond) % 60); }
    int second() const { return static_cast<int>(TimeOfDay() / kTicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(TimeOfDay() / 10'000 % 1000); }
    // Midnight of the same day.
    DateTime Date() const { return FromTicks(ticks_ - TimeOfDay()); }
    // The same moment moved by a (possibly negative) number of seconds.
    DateTime AddSeconds(double seconds) const;
    // Seconds from other to this (negative when this is earlier).
    double SecondsSince(DateTime other) const {
        return static_cast<double>(ticks_ - other.ticks_) / kTicksPerSecond;
    }

    // Earlier dates compare less.
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

  private:
    std::int64_t TimeOfDay() const { return ticks_ % kTicksPerDay; }
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
};

}  // namespace engine
