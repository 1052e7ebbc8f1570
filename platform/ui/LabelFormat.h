#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value handed to LabelFormat: a whole number, a real number (double or float precision) or a text.
struct FormatArg {
    enum class Kind { Integer, Double, Float, Text };
    Kind kind;
    long long integer = 0;
    double real = 0;
    std::string text;

    FormatArg(int v) : kind(Kind::Integer), integer(v) {}
    FormatArg(long v) : kind(Kind::Integer), integer(v) {}
    FormatArg(long long v) : kind(Kind::Integer), integer(v) {}
    FormatArg(unsigned v) : kind(Kind::Integer), integer(v) {}
    FormatArg(double v) : kind(Kind::Double), real(v) {}
    FormatArg(float v) : kind(Kind::Float), real(v) {}
    FormatArg(const char* v) : kind(Kind::Text), text(v ? v : "") {}
    FormatArg(std::string v) : kind(Kind::Text), text(std::move(v)) {}
    FormatArg(std::string_view v) : kind(Kind::Text), text(v) {}
};

// The one formatter behind every number the screens show. It never looks at the locale: the decimal point
// is always '.', and there is no digit grouping.
//
// A pattern is text with placeholders "{index}" or "{index:style}" ("{{" and "}}" are literal braces).
// Styles:
//   (none)   whole numbers as they are; reals in their shortest exact form ("1.5", "64"), in exponent
//            form only when very large or small ("1E+15", "1E-05")
//   1 .. 9   a single digit: that many decimals (the labels' own convention: "{0:1}" is 12.3)
//   Dn       whole number with at least n digits ("-05"); a real is first rounded
//   Fn       n decimals
//   custom   '0' a digit always shown, '#' a digit shown when significant, one '.' for the decimals;
//            other characters before and after are copied ("0", "00", "0.00", "#0", "#0.0")
// Rounding is to nearest with halves away from zero, taken on the value's 15 significant digits (7 for a
// float), so 2.675 becomes 2.68 and -0.5 becomes -1. A negative value that rounds to zero keeps its sign
// ("-0"). A placeholder whose index has no value, or that is malformed, is copied unchanged.
class LabelFormat {
  public:
    // Fills a pattern with values.
    static std::string Format(std::string_view pattern, std::span<const FormatArg> args);
    // The same with the values written in place.
    static std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
        return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
    }
    // Formats one value with one style (what goes between ':' and '}').
    static std::string FormatValue(const FormatArg& value, std::string_view style);
};

}  // namespace engine
