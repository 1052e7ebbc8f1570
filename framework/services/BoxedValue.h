#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/services/InvariantText.h"

namespace Korvath::Base {

// A value of any kind with its printable text, as the analytics service takes event parameters and
// remote defaults. Signed integers of 32 and 64 bits are kept as std::int32_t and std::int64_t whatever
// their spelling (int, long, long long); other widths keep their own type. An empty box is a missing value.
class BoxedValue {
  public:
    // A missing value.
    BoxedValue() = default;
    // A bool, reading "True" or "False".
    BoxedValue(bool value) : value_(value), text_(InvariantText::Bool(value)) {}
    // A float or double, reading in its shortest form ("2.5").
    BoxedValue(float value) : value_(value), text_(InvariantText::Number(value)) {}
    BoxedValue(double value) : value_(value), text_(InvariantText::Number(value)) {}
    // Text.
    BoxedValue(std::string value) : value_(value), text_(std::move(value)) {}
    BoxedValue(const char* value) : BoxedValue(std::string(value ? value : "")) {}
    // Any integer.
    template <std::integral I>
    requires(!std::same_as<I, bool>) BoxedValue(I value) : text_(std::to_string(value)) {
        if constexpr (std::is_signed_v<I> && sizeof(I) == 8)
            value_ = static_cast<std::int64_t>(value);
        else if constexpr (std::is_signed_v<I> && sizeof(I) == 4)
            value_ = static_cast<std::int32_t>(value);
        else
            value_ = value;
    }
    // An enumeration value, reading as its name.
    template <class E>
    requires std::is_enum_v<E>
    static BoxedValue Enum(E value, std::string name) {
        BoxedValue box;
        box.value_ = value;
        box.text_ = std::move(name);
        return box;
    }

    // False for a missing value.
    bool HasValue() const { return value_.has_value(); }
    // The value when it is exactly of type T, else nullptr.
    template <class T>
    const T* As() const {
        return std::any_cast<T>(&value_);
    }
    // The printable text ("" for a missing value).
    const std::string& Text() const { return text_; }

  private:
    std::any value_;
    std::string text_;
};

}  // namespace Korvath::Base
