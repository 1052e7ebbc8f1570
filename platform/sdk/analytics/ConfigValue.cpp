/*
 * Converts stored text to a number or a boolean anew at each read, ignoring blanks at both ends.
 * The whole remaining text has to match, or NotA throws with the text as stored, blanks included.
 */
#include "ConfigValue.h"

#include <charconv>
#include <string_view>

#include "SdkException.h"

namespace engine::sdk::analytics {

namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

[[noreturn]] void NotA(const char* type, const std::string& text) {
    throw SdkException("[RemoteConfig] value '" + text + "' cannot be read as " + type, 1);
}

}  // namespace

std::int64_t ConfigValue::LongValue() const {
    std::string_view s = Trim(text_);
    // from_chars accepts a minus but no plus, so "+5" needs its sign removed.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Comparing end refuses trailing characters, as in "12abc" or "1.5". A number beyond 64 signed
    // bits, such as 18446744073709551615, sets ec and is refused too.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) NotA("long", text_);
    return value;
}

double ConfigValue::DoubleValue() const {
    std::string_view s = Trim(text_);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) NotA("double", text_);
    return value;
}

bool ConfigValue::BooleanValue() const {
    const std::string s = AsciiLower(Trim(text_));
    if (s == "true" || s == "1" || s == "yes" || s == "on" || s == "t" || s == "y") return true;
    // Blank text trims to empty and reads false, whereas the number readings refuse it.
    if (s.empty() || s == "false" || s == "0" || s == "no" || s == "off" || s == "f" || s == "n")
        return false;
    // NotA never returns, so no return value is needed here.
    NotA("bool", text_);
}

}  // namespace engine::sdk::analytics
