#pragma once

#include <stdexcept>
#include <string>

namespace engine::sdk::analytics {

// The analytics SDK's own error type: what its calls throw and what its failed tasks carry.
class SdkException : public std::runtime_error {
  public:
    explicit SdkException(const std::string& message, int code = 0, std::string trace = {})
        : std::runtime_error(message), code_(code), trace_(std::move(trace)) {}
    // The SDK's error code (0 when it gives none).
    int code() const { return code_; }
    // Where the SDK says the error came from, as text (may be empty).
    const std::string& trace() const { return trace_; }

  private:
    int code_;
    std::string trace_;
};

}  // namespace engine::sdk::analytics
