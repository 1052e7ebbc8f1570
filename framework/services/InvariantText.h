#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Korvath::Base {

// Text rules that never follow the device's language: analytics names and keys, and remote values, must
// read the same on every phone (a Turkish phone lower-cases 'I' to a dotless i; a German one writes 0,5).
class InvariantText {
  public:
    // 'A'..'Z' to 'a'..'z'; every other byte, UTF-8 sequences included, unchanged.
    static std::string ToLowerAscii(std::string_view text);
    // Characters (UTF-8 code points) in text.
    static std::size_t CharacterCount(std::string_view text);
    // The first count characters of text, never cutting a UTF-8 sequence apart.
    static std::string FirstCharacters(std::string_view text, std::size_t count);
    // Parses a 32-bit float as the "en-US" culture does with the float number style: blanks around it, a
    // leading sign, digits with one decimal point, an exponent, or Infinity / -Infinity / NaN; no thousands
    // separators. False, leaving out unchanged, when text is not such a number.
    static bool TryParseFloat(std::string_view text, float& out);
    // The shortest text that reads back as the same float, with a point ("2.5", "15", "1e+20").
    static std::string Number(float value);
    // The same for a double.
    static std::string Number(double value);
    // "True" or "False".
    static std::string Bool(bool value);
};

}  // namespace Korvath::Base
