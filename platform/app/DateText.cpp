/*
 * Turns dates into fixed-layout text and back by hand, using no locale-dependent library parsing.
 * Writing hands the stored layout to the general pattern expander, which replaces one token at a
 * time. Reading checks length, separators, digits and ranges in that order and builds a date only
 * when all have passed.
 */
#include "DateText.h"

#include <cstdio>

namespace engine {

namespace {

// Reads exactly count digits at pos; false on anything else.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    // Comes first so that the loop can index the text without testing its end.
    if (pos + count > text.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Pads with zeros on the left, so 3 at width 2 becomes "03"; a value wider than that is kept
// whole.
void Append(std::string& out, int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    out += buffer;
}

}  // namespace

std::string DateText::Write(DateTime value) {
    return Format(value, "yyyy-MM-dd HH:mm:ss");
}

std::optional<DateTime> DateText::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss, 19 characters; fixed positions, so no locale can change its reading.
    if (text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    // Digits accepts no sign, so only the upper bounds of the time need testing. This must come
    // before FromCivil, which computes from whatever fields it is given.
    if (!DateTime::IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return DateTime::FromCivil(y, mo, d, h, mi, s);
}

std::string DateText::Format(DateTime value, std::string_view pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        // Matching is case-sensitive: MM is the month, mm the minute.
        if (rest.starts_with("yyyy")) {
            Append(out, value.year(), 4);
            i += 4;
        } else if (rest.starts_with("MM")) {
            Append(out, value.month(), 2);
            i += 2;
        } else if (rest.starts_with("dd")) {
            Append(out, value.day(), 2);
            i += 2;
        } else if (rest.starts_with("HH")) {
            Append(out, value.hour(), 2);
            i += 2;
        } else if (rest.starts_with("mm")) {
            Append(out, value.minute(), 2);
            i += 2;
        } else if (rest.starts_with("ss")) {
            Append(out, value.second(), 2);
            i += 2;
        } else {
            // Moves on by a single character, so the "SS-" of a file name passes through
            // unchanged.
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace engine
