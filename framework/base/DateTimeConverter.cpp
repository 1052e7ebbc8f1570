/*
 * Reads a date by trying one layout after another, and writes the time left until a moment as
 * text. The parsers here check length and separators first, then digits, then ranges, so malformed
 * text gives an empty optional and the next layout gets its turn.
 */
#include "framework/base/DateTimeConverter.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"

namespace {

// Reads exactly n digits starting at at, refusing signs and spaces; on failure out may hold a
// partial number.
bool Digits(const std::string& s, std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t k = at; k < at + n; ++k) {
        if (k >= s.size() || s[k] < '0' || s[k] > '9') return false;
        out = out * 10 + (s[k] - '0');
    }
    return true;
}

std::optional<engine::DateTime> ParseGeneral(const std::string& s) {
    // MM/dd/yyyy HH:mm:ss
    if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int mo, d, y, h, mi, sec;
    if (!Digits(s, 0, 2, mo) || !Digits(s, 3, 2, d) || !Digits(s, 6, 4, y) || !Digits(s, 11, 2, h) ||
        !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, sec))
        return std::nullopt;
    // Only upper bounds are needed for the time, since digits alone cannot form a negative number.
    if (!engine::DateTime::IsValidDate(y, mo, d) || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    return engine::DateTime::FromCivil(y, mo, d, h, mi, sec);
}

std::optional<engine::DateTime> ParseDate(const std::string& s) {
    // yyyy-MM-dd
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    int y, mo, d;
    if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d)) return std::nullopt;
    if (!engine::DateTime::IsValidDate(y, mo, d)) return std::nullopt;
    return engine::DateTime::FromCivil(y, mo, d);
}

std::string TwoDigits(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

}  // namespace

engine::DateTime DateTimeConverter::ToDateTime(const std::string& time) {
    if (auto stored = engine::DateText::Parse(time)) return *stored;
    if (auto general = ParseGeneral(time)) return *general;
    if (auto date = ParseDate(time)) return *date;
    return engine::DateTime::FromCivil(1999, 1, 1);
}

std::string DateTimeConverter::ToCountDown(engine::DateTime pointTime) {
    std::int64_t ticks = pointTime.ticks() - engine::LocalClock::Now().ticks();
    // The test is on ticks, so with half a second left the result is "00:00" and not yet empty.
    if (ticks <= 0) return {};
    std::int64_t seconds = ticks / engine::DateTime::kTicksPerSecond;
    // For 93784 seconds, 26 hours become 2, 1563 minutes become 3 and 4 seconds remain:
    // "02:03:04". At one day and five minutes the hours come to 0, so the short form "05:00" is
    // used.
    std::int64_t hours = seconds / 3600 % 24;
    std::int64_t minutes = seconds / 60 % 60;
    std::int64_t secs = seconds % 60;
    if (hours > 0) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
    return TwoDigits(minutes) + ":" + TwoDigits(secs);
}
