/*
 * Converts between calendar fields and the tick count that a DateTime stores. Both directions
 * count years from 1 March, which puts the leap day at the end of the year and lets one linear
 * formula cover the month lengths. The date fields are not cached: year, month and day each run
 * the full conversion.
 */
#include "DateTime.h"

#include <cmath>

namespace engine {

namespace {

// Days from 1 January of year 1 for a civil date, by the era arithmetic of the proleptic Gregorian
// calendar (400-year cycles of 146097 days).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count towards the year before, so 2024-02-29 falls at the end of 2023.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives 0 and 1 April gives (153 * 1 + 2) / 5 =
    // 31.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 days lie between 0001-01-01 and 1970-01-01; the formula counts from 1970-01-01.
    return era * 146097 + doe - 719468 + 719162;
}

}  // namespace

bool DateTime::IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    const std::int64_t seconds = days * 86'400 + hour * 3600LL + minute * 60LL + second;
    return FromTicks(seconds * kTicksPerSecond + millisecond * 10'000LL);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    // Drops the time of day and counts days from 1 March of year 0; tick 0 gives 306.
    const std::int64_t z = ticks_ / kTicksPerDay - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    // The corrections remove leap days before dividing: day 1460, the leap day closing the fourth
    // year, gives 1459 / 365 = 3, not 4.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400) + (month <= 2);
}

int DateTime::year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick, so binary fractions such as 0.1 do not lose one.
    return FromTicks(ticks_ + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)));
}

}  // namespace engine
