#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// Numbers that come from outside the program (content files, SDK data-folder files, remote answers, device
// facts) go through here on their way into the type the game keeps them in, so a value that type cannot
// hold is refused rather than narrowed or wrapped (2^64-1 read as -1, 1e39 as infinity, 1e20 frames
// turned into some negative count). Readers of particular formats (JsonNumber, the remote values) build on
// it and name the file and field in their messages.
class CheckedNumber {
  public:
    // Why a number was refused.
    enum class Problem { None, NotWhole, OutOfRange, NotFinite };

    // The message for a problem ("expected a whole number", "number out of range", "not a finite number").
    static const char* Text(Problem problem) {
        switch (problem) {
            case Problem::None:
                return "";
            case Problem::NotWhole:
                return "expected a whole number";
            case Problem::OutOfRange:
                return "number out of range";
            case Problem::NotFinite:
                return "not a finite number";
        }
        return "";
    }

    // value as T when T holds it: an integer type takes whole values within its range, a floating type
    // finite values within its range (digits beyond its precision are rounded). Else nothing, and why.
    template <class T, class From>
    requires(std::is_arithmetic_v<T>&& std::is_arithmetic_v<From> && !std::same_as<T, bool> &&
             !std::same_as<From, bool>) static std::optional<T> Fit(From value, Problem* why = nullptr) {
        const Problem p = Check<T>(value);
        if (why) *why = p;
        if (p != Problem::None) return std::nullopt;
        return static_cast<T>(value);
    }

    // True when value is finite and lies within [min, max].
    template <class T>
    static bool Within(T value, T min, T max) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) return false;
        }
        return value >= min && value <= max;
    }

  private:
    template <class T, class From>
    static Problem Check(From value) {
        if constexpr (std::is_integral_v<From>) {
            if constexpr (std::is_integral_v<T>)
                return std::in_range<T>(value) ? Problem::None : Problem::OutOfRange;
            return Problem::None;  // every integer has a nearby float, at worst rounded
        } else {
            if (!std::isfinite(value)) return Problem::NotFinite;
            if constexpr (std::is_integral_v<T>) {
                if (value != std::trunc(value)) return Problem::NotWhole;
                // Powers of two are exact in every floating type: T's range is [lowest, 2^digits).
                const long double top = std::ldexp(1.0L, std::numeric_limits<T>::digits);
                const long double v = value;
                const long double lowest = std::numeric_limits<T>::lowest();
                return v >= lowest && v < top ? Problem::None : Problem::OutOfRange;
            } else {
                const long double v = value;
                return v >= std::numeric_limits<T>::lowest() && v <= std::numeric_limits<T>::max()
                           ? Problem::None
                           : Problem::OutOfRange;
            }
        }
    }
};

}  // namespace engine
