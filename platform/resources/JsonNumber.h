#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/CheckedNumber.h"

namespace engine {

// Reads a number out of a JSON value into the type the game keeps it in, through CheckedNumber: a value
// the type cannot hold, a fraction where a whole number is wanted, or a text or other non-number is
// refused with a short reason that the caller prefixes with its file and field.
class JsonNumber {
  public:
    // The value as T, or nothing with why ("expected a number", "expected a whole number", "number out of
    // range", "not a finite number"). Whole-number types take only JSON integers.
    template <class T, class Json>
    static std::optional<T> Read(const Json& v, std::string* why = nullptr) {
        auto fail = [&](const char* reason) -> std::optional<T> {
            if (why) *why = reason;
            return std::nullopt;
        };
        CheckedNumber::Problem problem = CheckedNumber::Problem::None;
        std::optional<T> out;
        if (v.is_number_unsigned())
            out = CheckedNumber::Fit<T>(v.template get<std::uint64_t>(), &problem);
        else if (v.is_number_integer())
            out = CheckedNumber::Fit<T>(v.template get<std::int64_t>(), &problem);
        else if (!v.is_number_float())
            return fail(std::is_integral_v<T> ? "expected a whole number" : "expected a number");
        else if (std::is_integral_v<T>)
            return fail("expected a whole number");
        else
            out = CheckedNumber::Fit<T>(v.template get<double>(), &problem);
        if (!out) return fail(CheckedNumber::Text(problem));
        return out;
    }

    // Read, and then the value must lie within [min, max] ("number out of range (min..max)" otherwise).
    template <class T, class Json>
    static std::optional<T> ReadWithin(const Json& v, T min, T max, std::string* why = nullptr) {
        std::optional<T> out = Read<T>(v, why);
        if (out && !CheckedNumber::Within(*out, min, max)) {
            if (why) *why = "number out of range (" + Text(min) + ".." + Text(max) + ")";
            return std::nullopt;
        }
        return out;
    }

  private:
    template <class T>
    static std::string Text(T n) {
        if constexpr (std::is_integral_v<T>) {
            return std::to_string(n);
        } else {
            // Shortest digits that read back, without an exponent: 0.25, 16, 3600000.
            char buf[512];
            const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
            return ec == std::errc() ? std::string(buf, end) : std::string("?");
        }
    }
};

}  // namespace engine
