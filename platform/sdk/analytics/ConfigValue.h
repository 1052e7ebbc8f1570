#pragma once

#include <cstdint>
#include <string>

#include "AnalyticsTypes.h"

namespace engine::sdk::analytics {

// One remote-configuration value: the SDK keeps text and reads it as the type asked for. The readings
// throw SdkException when the text is not of that type; they never depend on the device's locale.
class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    // The text as stored.
    const std::string& StringValue() const { return text_; }
    // The text as a whole 64-bit number ("42", "-7"; surrounding blanks allowed).
    std::int64_t LongValue() const;
    // The text as a number ("0.5", "1e3", "-2"; surrounding blanks allowed).
    double DoubleValue() const;
    // "true", "1", "yes", "on", "t", "y" read true and "false", "0", "no", "off", "f", "n" or an empty text
    // read false, in any letter case.
    bool BooleanValue() const;
    // Where the value came from.
    ValueSource Source() const { return source_; }

  private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace engine::sdk::analytics
