#include "framework/base/ItemData.h"

#include <cctype>
#include <limits>
#include <string>

#include "platform/app/LocalClock.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// The last tick of 31 December 9999, the end of the calendar.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

}  // namespace

std::optional<std::int64_t> ItemData::ParseTicks(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        negative = text.back() == '-';
        text.remove_suffix(1);
    }
    // Digits with group separators, then an optional point with zeros only.
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    if (point != std::string_view::npos) {
        for (char c : text.substr(point + 1))
            if (c != '0') return std::nullopt;
    }
    if (whole.empty() || whole.front() == ',') return std::nullopt;
    // Accumulate as a negative number so the most negative value fits.
    std::int64_t value = 0;
    bool digits = false;
    for (char c : whole) {
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        int d = c - '0';
        if (value < (std::numeric_limits<std::int64_t>::min() + d) / 10) return std::nullopt;
        value = value * 10 - d;
        digits = true;
    }
    if (!digits) return std::nullopt;
    if (negative) return value;
    if (value == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
    return -value;
}

engine::DateTime ItemData::timeTrial() {
    if (_timeTrial == 0) {
        std::string stored = "0";
        if (engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current()) stored = prefs->GetString(id, "0");
        // A text that is no number, or a number outside the calendar, counts as no trial at all.
        std::int64_t ticks = ParseTicks(stored).value_or(0);
        _timeTrial = ticks >= 0 && ticks <= kMaxTicks ? ticks : 0;
    }
    return engine::DateTime::FromTicks(_timeTrial);
}

void ItemData::SetTimeTrial(engine::DateTime value) {
    _timeTrial = value.ticks();
    if (engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current()) {
        prefs->SetString(id, std::to_string(_timeTrial));
        prefs->Save();
    }
}

bool ItemData::isTrial() {
    return timeTrial() > engine::LocalClock::Now();
}
