/*
 * Works on text byte by byte with fixed ASCII rules, and converts numbers with std::to_chars and
 * std::from_chars, which ignore the locale. Counting and cutting share one test for UTF-8
 * continuation bytes, so both agree on where a character begins. Parsing checks the shape of the
 * text by hand before it converts, and both number formatters go through one template.
 */
#include "framework/services/InvariantText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Korvath::Base {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Bytes of the form 10xxxxxx continue a UTF-8 sequence. An e with an acute accent is C3 A9: only
// A9 matches, so the pair counts as one character.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

template <class N>
std::string Shortest(N value) {
    // Handled before to_chars, which would write "nan" and "inf"; TryParseFloat reads these
    // spellings back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string InvariantText::ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::size_t InvariantText::CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

// Cuts at the first byte of the character after the last wanted one, so the last one keeps its
// continuation bytes. With a two-byte character between 'a' and 'b' and a count of 2, the cut
// falls at 'b', index 3. A text of count characters or fewer comes back whole.
std::string InvariantText::FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (seen == count) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

bool InvariantText::TryParseFloat(std::string_view text, float& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoringAsciiCase(body, "Infinity")) {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (EqualsIgnoringAsciiCase(body, "NaN")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Only digits, one point and an exponent: from_chars would also take "inf", "nan" and hex forms.
    std::size_t i = 0, digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, while "." and an empty text
    // fail.
    if (digits == 0) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9') ++j, ++expDigits;
        // An 'e' must be followed by digits, so "1e" and "1e+" are refused as a whole instead of
        // being read as 1.
        if (expDigits == 0) return false;
        i = j;
    }
    // Anything left over refuses the text: "1,5" stops at the comma and "0x1F" at the 'x'.
    if (i != body.size()) return false;
    // The sign was taken off above: from_chars does not accept a leading '+'.
    float value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the float range: infinity; below it: zero (as the culture's parser answers).
        // from_chars leaves its output alone when even a double cannot hold the number; then the
        // exponent's sign tells a huge one from a tiny one.
        double wide = 0;
        // "1e39" fits a double, so wide is above 1 and the result is infinity; "1e-60" also fits
        // and gives zero. "1e400" and "1e-400" do not fit, so the character after the 'e' decides.
        const auto wideResult = std::from_chars(body.data(), body.data() + body.size(), wide);
        bool huge = std::fabs(wide) > 1;
        if (wideResult.ec == std::errc::result_out_of_range) {
            const std::size_t e = body.find_first_of("eE");
            huge = e == std::string_view::npos || e + 1 >= body.size() || body[e + 1] != '-';
        }
        value = huge ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return false;
    }
    // The sign goes on last, so "-1e39" becomes negative infinity and "-0" keeps its negative
    // zero.
    out = negative ? -value : value;
    return true;
}

std::string InvariantText::Number(float value) {
    return Shortest(value);
}

std::string InvariantText::Number(double value) {
    return Shortest(value);
}

std::string InvariantText::Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace Korvath::Base
