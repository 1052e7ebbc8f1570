#pragma once

#include <memory>
#include <string>

namespace engine::sdk::ads {

class IResponseInfoClient;

// Reads one load error wherever it came from (the SDK itself, or a plug-in that reports errors of its own),
// so the ads framework reads every load error the same way.
class ILoadAdErrorClient {
  public:
    virtual ~ILoadAdErrorClient() = default;
    // The response information that came with the error, or none.
    virtual std::shared_ptr<IResponseInfoClient> GetResponseInfoClient() = 0;
    // The error code.
    virtual int GetCode() = 0;
    // The error domain.
    virtual std::string GetDomain() = 0;
    // The short message.
    virtual std::string GetMessage() = 0;
    // The error that caused this one, or none.
    virtual std::shared_ptr<ILoadAdErrorClient> GetCause() = 0;
    // The printable form; the message unless a reader says otherwise.
    virtual std::string ToString() { return GetMessage(); }
};

}  // namespace engine::sdk::ads
