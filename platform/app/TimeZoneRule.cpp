/*
 * Parses a time zone rule and uses it to find the offset in force at a universal time. Parsing
 * runs strictly left to right through a small reader and gives up at the first mismatch, so a
 * failed read never has to restore its position. For a lookup, both changes of the year are worked
 * out as universal moments and the given time is compared with them.
 */
#include "TimeZoneRule.h"

#include <cctype>

namespace engine {

namespace {

// Reads the text from pos on, moving pos past what was read.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Take(char c) {
        if (AtEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    // A zone name: three or more letters, or any text in angle brackets.
    bool Name() {
        // Brackets allow names with digits and signs, such as <+03>; an empty pair is refused.
        if (Take('<')) {
            const std::size_t end = text_.find('>', pos_);
            if (end == std::string_view::npos || end == pos_) return false;
            pos_ = end + 1;
            return true;
        }
        const std::size_t start = pos_;
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        return pos_ - start >= 3;
    }
    bool Number(int& out, int max) {
        const std::size_t start = pos_;
        int v = 0;
        // Stopping after three digits keeps v at 999 or less, so it cannot overflow. A fourth
        // digit stays unread and fails whatever the caller expects next.
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && pos_ - start < 3)
            v = v * 10 + (text_[pos_++] - '0');
        if (pos_ == start || v > max) return false;
        out = v;
        return true;
    }
    // [+-]hh[:mm[:ss]] in seconds.
    bool Time(int& seconds, int maxHours) {
        // The sign covers the whole time: -3:30 gives -12600 seconds.
        int sign = 1;
        if (Take('-'))
            sign = -1;
        else
            Take('+');
        int h = 0, m = 0, s = 0;
        if (!Number(h, maxHours)) return false;
        if (Take(':') && !Number(m, 59)) return false;
        if (Take(':') && !Number(s, 59)) return false;
        seconds = sign * (h * 3600 + m * 60 + s);
        return true;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

int Weekday(DateTime date) {
    // 1 January of year 1 was a Monday.
    return static_cast<int>((date.ticks() / DateTime::kTicksPerDay + 1) % 7);
}

// Tries the longest length first; every month has at least 28 days.
int DaysInMonth(int year, int month) {
    for (int d = 31; d > 28; --d)
        if (DateTime::IsValidDate(year, month, d)) return d;
    return 28;
}

}  // namespace

std::optional<TimeZoneRule> TimeZoneRule::Parse(std::string_view text) {
    Reader r(text);
    TimeZoneRule rule;
    int west = 0;
    // POSIX offsets count hours west of universal time, so "CET-1" is one hour ahead.
    if (!r.Name() || !r.Time(west, 24)) return std::nullopt;
    rule.standardOffset_ = -west;
    if (r.AtEnd()) return rule;
    if (!r.Name()) return std::nullopt;
    rule.hasSummer_ = true;
    // Summer time is one hour ahead of standard unless the text gives its own offset.
    rule.summerOffset_ = rule.standardOffset_ + 3600;
    // With no comma, an offset must follow, so a summer name without change days is refused.
    if (!r.Take(',')) {
        if (!r.Time(west, 24) || !r.Take(',')) return std::nullopt;
        rule.summerOffset_ = -west;
    }
    // Reads start and end in the same form, with a comma required only between them.
    for (Change* change : {&rule.summerStart_, &rule.summerEnd_}) {
        if (!r.Take('M') || !r.Number(change->month, 12) || change->month < 1 || !r.Take('.') ||
            !r.Number(change->week, 5) || change->week < 1 || !r.Take('.') || !r.Number(change->weekday, 6))
            return std::nullopt;
        // The hours may be negative or exceed 24, which moves the change to an earlier or later
        // day. Without a time, the default of 02:00 stays.
        if (r.Take('/') && !r.Time(change->seconds, 167)) return std::nullopt;
        if (change == &rule.summerStart_ && !r.Take(',')) return std::nullopt;
    }
    if (!r.AtEnd()) return std::nullopt;
    return rule;
}

DateTime TimeZoneRule::ChangeMoment(const Change& change, int year, int offsetBefore) {
    const DateTime first = DateTime::FromCivil(year, change.month, 1);
    // Finds the first such weekday, then adds whole weeks. For M3.5.0 in 2024, 1 March is a Friday
    // (5), so the day is 1 + 2 + 28 = 31. In October the sum is 34, which the loop below brings
    // back to 27.
    int day = 1 + (change.weekday - Weekday(first) + 7) % 7 + 7 * (change.week - 1);
    while (day > DaysInMonth(year, change.month)) day -= 7;
    const DateTime local = DateTime::FromCivil(year, change.month, day).AddSeconds(change.seconds);
    // Local time is ahead by the offset, so subtracting it gives universal time: 02:00 at +3600
    // becomes 01:00.
    return local.AddSeconds(-offsetBefore);
}

int TimeZoneRule::OffsetSeconds(DateTime utc) const {
    if (!hasSummer_) return standardOffset_;
    // The rule names local days, so the year is the local one, which near New Year can differ from
    // the universal year.
    const int year = utc.AddSeconds(standardOffset_).year();
    const DateTime start = ChangeMoment(summerStart_, year, standardOffset_);
    // The end is written in summer wall time, so the summer offset converts it.
    const DateTime end = ChangeMoment(summerEnd_, year, summerOffset_);
    // Southern zones have their summer across the new year: the start comes after the end.
    const bool summer = start < end ? (utc >= start && utc < end) : (utc >= start || utc < end);
    return summer ? summerOffset_ : standardOffset_;
}

// Different moments can give the same wall time when summer ends: under the CET rule, 00:30 and
// 01:30 universal time on 2024-10-27 both show 02:30.
DateTime TimeZoneRule::ToLocal(DateTime utc) const {
    return utc.AddSeconds(OffsetSeconds(utc));
}

}  // namespace engine
