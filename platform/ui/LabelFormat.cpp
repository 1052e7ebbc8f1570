/*
 * Turns patterns and values into label text without using the locale. Format cuts the pattern into
 * literal text and placeholders and passes each value with its style to FormatValue, which chooses
 * a notation. Numbers become a row of decimal digits (Decimal), and Fixed then rounds and pads
 * that text, so halves are judged on decimal digits and not on the binary value. Shortest covers
 * the empty style as well as NaN and infinity, which must not reach the digit code.
 */
#include "platform/ui/LabelFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// A value as a row of significant decimal digits d0 d1 d2 ... meaning d0.d1d2... x 10^exponent.
struct Decimal {
    std::string digits;  // no leading zeros unless the value is zero ("0")
    int exponent = 0;
    bool negative = false;
};

Decimal FromInteger(long long v) {
    Decimal d;
    d.negative = v < 0;
    // Negates in unsigned arithmetic, because negating the lowest long long directly would
    // overflow.
    unsigned long long u =
        d.negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    d.digits = std::to_string(u);
    d.exponent = static_cast<int>(d.digits.size()) - 1;
    return d;
}

// precision < 0 asks for the shortest digits that read back to the same value.
Decimal FromReal(double v, bool isFloat, int precision) {
    Decimal d;
    // signbit also catches -0.0, which a comparison with zero would miss.
    d.negative = std::signbit(v);
    double a = std::fabs(v);
    if (a == 0) {
        d.digits.assign(1, '0');
        return d;
    }
    char buf[64];
    std::to_chars_result r;
    // The shortest form is searched at the value's own precision: as a float 0.1f gives "1e-01",
    // but widened to double it would show the digits of its binary error.
    if (precision < 0)
        r = isFloat
                ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(a), std::chars_format::scientific)
                : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    else
        r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision - 1);
    std::string s(buf, r.ptr);
    auto e = s.find('e');
    std::string mant = s.substr(0, e);
    // The 'e' is always found because callers turn away NaN and infinity first. atoi accepts the
    // sign, so "+05" reads as 5.
    d.exponent = std::atoi(s.c_str() + e + 1);
    for (char c : mant)
        if (c != '.') d.digits.push_back(c);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Decimal ToDecimal(const FormatArg& v, int precision) {
    if (v.kind == FormatArg::Kind::Integer) return FromInteger(v.integer);
    bool isFloat = v.kind == FormatArg::Kind::Float;
    // Past 7 digits a float widened to double shows noise, so a request for 15 is lowered.
    // Integers ignore the precision and keep all their digits.
    if (precision > 0 && isFloat) precision = 7;
    return FromReal(v.real, isFloat, precision);
}

bool IsZero(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

// Fixed notation: at least minInt integer digits, between minDec and maxDec decimals, halves rounded away
// from zero. minInt 0 drops a lone zero before the point ("#" of 0 is empty).
std::string Fixed(const Decimal& d, int minInt, int minDec, int maxDec) {
    std::string ip, fp;
    if (IsZero(d.digits)) {
        ip = "0";
    } else if (d.exponent >= 0) {
        // Trailing zeros were stripped, so they may have to come back: digits "15" with exponent 3
        // become "1500".
        std::string digits = d.digits;
        if (static_cast<int>(digits.size()) < d.exponent + 1)
            digits.append(d.exponent + 1 - digits.size(), '0');
        ip = digits.substr(0, d.exponent + 1);
        fp = digits.substr(d.exponent + 1);
    } else {
        ip = "0";
        // For 0.0025 the digits are "25" and the exponent -3, so two zeros go in front: "0025".
        fp = std::string(-d.exponent - 1, '0') + d.digits;
    }
    if (static_cast<int>(fp.size()) > maxDec) {
        // The first dropped digit alone decides: 2.675 at two decimals drops '5', so "67" becomes
        // "68".
        bool up = fp[maxDec] >= '5';
        fp.resize(maxDec);
        if (up) {
            // Both parts are joined so a carry can cross the point: 9.99 at one decimal turns "99"
            // into "00", gets a leading '1', and splits into "10" and "0". The fraction keeps its
            // length, so the extra digit falls to the integer part.
            std::string all = ip + fp;
            int i = static_cast<int>(all.size()) - 1;
            while (i >= 0 && all[i] == '9') all[i--] = '0';
            if (i >= 0)
                ++all[i];
            else
                all.insert(all.begin(), '1');
            ip = all.substr(0, all.size() - fp.size());
            fp = all.substr(all.size() - fp.size());
        }
    }
    while (static_cast<int>(fp.size()) > minDec && !fp.empty() && fp.back() == '0') fp.pop_back();
    if (static_cast<int>(fp.size()) < minDec) fp.append(minDec - fp.size(), '0');
    // Strips all leading zeros before padding to minInt, so 0.5 gives ".5" with minInt 0 and
    // "00.5" with 2.
    auto nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "" : ip.substr(nz);
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, minInt - ip.size(), '0');
    std::string out = d.negative ? "-" : "";
    out += ip;
    if (!fp.empty()) {
        out += '.';
        out += fp;
    }
    return out;
}

std::string Shortest(const FormatArg& v) {
    if (v.kind == FormatArg::Kind::Integer) return std::to_string(v.integer);
    if (std::isnan(v.real)) return "NaN";
    if (std::isinf(v.real)) return v.real < 0 ? "-Infinity" : "Infinity";
    bool isFloat = v.kind == FormatArg::Kind::Float;
    Decimal d = FromReal(v.real, isFloat, -1);
    if (IsZero(d.digits)) return d.negative ? "-0" : "0";
    // Exponents from -4 up to limit - 1 are written plainly: a float of 1234567 stays as it is,
    // while 10000000 becomes "1E+07". The 400 decimals allowed below are far more than such values
    // have, so nothing is rounded.
    int limit = isFloat ? 7 : 15;
    if (d.exponent > -5 && d.exponent < limit) return Fixed(d, 1, 0, 400);
    std::string out = d.negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    char exp[16];
    int e = d.exponent;
    auto r = std::to_chars(exp, exp + sizeof exp, std::abs(e));
    std::string es(exp, r.ptr);
    out += e < 0 ? "E-" : "E+";
    // The exponent has at least two digits.
    if (es.size() < 2) out += '0';
    out += es;
    return out;
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Returns -1 for an empty count so callers can apply their own default. The copy gives atoi the
// terminator that a string_view lacks.
int Count(std::string_view s) {
    return s.empty() ? -1 : std::atoi(std::string(s).c_str());
}

std::string Custom(const FormatArg& v, std::string_view style) {
    auto first = style.find_first_of("0#.");
    if (first == std::string_view::npos) return std::string(style);  // no digit places: the text itself
    auto last = style.find_last_of("0#.");
    // The body spans the first to the last place character; anything else inside it is not copied.
    std::string_view prefix = style.substr(0, first), body = style.substr(first, last - first + 1),
                     suffix = style.substr(last + 1);
    auto dot = body.find('.');
    std::string_view ipat = body.substr(0, dot),
                     fpat = dot == std::string_view::npos ? "" : body.substr(dot + 1);
    int minInt = 0, minDec = 0, maxDec = 0;
    for (char c : ipat)
        if (c == '0') ++minInt;
    for (char c : fpat)
        if (c == '0' || c == '#') {
            ++maxDec;
            // The last '0' sets the minimum, so '#' places before it are always shown too: "0.0#"
            // shows 1 to 2 decimals, "0.#0" exactly 2.
            if (c == '0') minDec = maxDec;
        }
    std::string number = Fixed(ToDecimal(v, 15), minInt, minDec, maxDec);
    // The sign belongs to the number and so follows the prefix: "x0" of -5 gives "x-5".
    std::string out(prefix);
    out += number;
    out += suffix;
    return out;
}

}  // namespace

std::string LabelFormat::FormatValue(const FormatArg& value, std::string_view style) {
    if (value.kind == FormatArg::Kind::Text) return value.text;
    if (style.empty()) return Shortest(value);
    if (value.kind != FormatArg::Kind::Integer && !std::isfinite(value.real)) return Shortest(value);
    // "0" is left out here and falls through to Custom, where it is a digit place.
    if (style.size() == 1 && style[0] >= '1' && style[0] <= '9') {
        int n = style[0] - '0';
        return Fixed(ToDecimal(value, 15), 1, n, n);
    }
    char kind = style[0];
    std::string_view rest = style.substr(1);
    // A 'D' or 'F' followed by anything but digits is custom text: "Day 0" of 3 gives "Day 3".
    if ((kind == 'D' || kind == 'd') && (rest.empty() || AllDigits(rest))) {
        int n = std::max(Count(rest), 1);
        Decimal d = ToDecimal(value, 15);
        return Fixed(d, n, 0, 0);
    }
    if ((kind == 'F' || kind == 'f') && (rest.empty() || AllDigits(rest))) {
        int n = rest.empty() ? 2 : Count(rest);
        return Fixed(ToDecimal(value, 15), 1, n, n);
    }
    return Custom(value, style);
}

std::string LabelFormat::Format(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '}') {
            out.push_back('}');
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        auto close = pattern.find('}', i);
        // Without a closing brace the rest of the pattern is copied as it stands.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        // The style is split off before the alignment is looked for, so a comma in the style stays
        // there. "{0,6:0.0}" gives index 0, width 6 and style "0.0".
        auto colon = inside.find(':');
        std::string_view index = inside.substr(0, colon);
        std::string_view style = colon == std::string_view::npos ? "" : inside.substr(colon + 1);
        std::string_view align;
        if (auto comma = index.find(','); comma != std::string_view::npos) {
            align = index.substr(comma + 1);
            index = index.substr(0, comma);
        }
        int width = 0;
        bool alignOk = align.empty() || AllDigits(align[0] == '-' ? align.substr(1) : align);
        // The digit check comes first, so atoi sees neither an empty index nor a sign.
        if (!AllDigits(index) || !alignOk ||
            static_cast<std::size_t>(std::atoi(std::string(index).c_str())) >= args.size()) {
            out.append(pattern.substr(i, close - i + 1));
            i = close;
            continue;
        }
        if (!align.empty()) width = std::atoi(std::string(align).c_str());
        std::string value = FormatValue(args[std::atoi(std::string(index).c_str())], style);
        // A positive width pads on the left and a negative one on the right: 42 in "{0,5}" gets
        // three spaces before it. Width counts chars, and longer values are not cut.
        std::size_t w = static_cast<std::size_t>(std::abs(width));
        if (value.size() < w) {
            if (width > 0)
                value.insert(0, w - value.size(), ' ');
            else
                value.append(w - value.size(), ' ');
        }
        out += value;
        i = close;
    }
    return out;
}

}  // namespace engine
