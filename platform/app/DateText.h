#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/app/DateTime.h"

namespace engine {

// The one text form in which dates are stored: "yyyy-MM-dd HH:mm:ss", digits only, the same on every
// device whatever its language or region. A stored date written on one phone reads back on any other.
class DateText {
  public:
    // The stored form of a date and time (whole seconds; the milliseconds are dropped).
    static std::string Write(DateTime value);
    // The date of a stored text, or nothing when the text is not exactly in the stored form or names a
    // date that does not exist (an empty text, a text of another form, 2023-02-30). Never throws.
    static std::optional<DateTime> Parse(std::string_view text);
    // A date in a fixed pattern of the letters yyyy, MM, dd, HH, mm, ss (other characters are copied),
    // as in file names like "SS-2024.01.31.23.59.59".
    static std::string Format(DateTime value, std::string_view pattern);
};

}  // namespace engine
