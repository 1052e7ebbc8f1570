#pragma once

#include <memory>
#include <string>

#include "ILoadAdErrorClient.h"

namespace engine::sdk::ads {

// The SDK's load-error object: what a failed load hands the game, reading through the reader it wraps.
class LoadAdError {
  public:
    explicit LoadAdError(std::shared_ptr<ILoadAdErrorClient> client) : client_(std::move(client)) {}

    // The error code; 0 without a reader.
    int GetCode() const { return client_ ? client_->GetCode() : 0; }
    // The error domain.
    std::string GetDomain() const { return client_ ? client_->GetDomain() : std::string(); }
    // The short message.
    std::string GetMessage() const { return client_ ? client_->GetMessage() : std::string(); }
    // The cause, or none.
    std::shared_ptr<ILoadAdErrorClient> GetCause() const { return client_ ? client_->GetCause() : nullptr; }
    // The response information that came with the error, or none.
    std::shared_ptr<IResponseInfoClient> GetResponseInfo() const {
        return client_ ? client_->GetResponseInfoClient() : nullptr;
    }
    // The printable form.
    std::string ToString() const { return client_ ? client_->ToString() : std::string(); }
    // The reader behind this error.
    const std::shared_ptr<ILoadAdErrorClient>& client() const { return client_; }

  private:
    std::shared_ptr<ILoadAdErrorClient> client_;
};

}  // namespace engine::sdk::ads
