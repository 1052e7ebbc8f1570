#pragma once

#include <string>

namespace engine::sdk {

// An error an ad SDK reports: a load or show failure, an inspector or consent failure. The message and the
// full text differ, as they do in the real SDKs (the text adds code and domain), so code that logs one where
// the other is meant shows up in tests.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    std::string text;  // empty: built from code, domain and message

    // The short message.
    const std::string& Message() const { return message; }
    // The full text ("Code: 3, Domain: ..., Message: ...") unless a text was scripted.
    std::string ToString() const {
        if (!text.empty()) return text;
        return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
    }
};

}  // namespace engine::sdk
