#pragma once

#include <memory>
#include <string>

#include "platform/sdk/ads/ILoadAdErrorClient.h"

namespace Korvath::Base::Ads {

// The load error of a host without the native-ad plug-in: code -1, domain "com.korvath.base.ads.dummy".
class DummyLoadAdErrorClient : public engine::sdk::ads::ILoadAdErrorClient {
  public:
    explicit DummyLoadAdErrorClient(std::string message) : _message(std::move(message)) {}

    // The domain of every such error.
    static constexpr const char* kDomain = "com.korvath.base.ads.dummy";

    // Always none.
    std::shared_ptr<engine::sdk::ads::IResponseInfoClient> GetResponseInfoClient() override {
        return nullptr;
    }
    // Always -1.
    int GetCode() override { return -1; }
    // Always kDomain.
    std::string GetDomain() override { return kDomain; }
    // The message given.
    std::string GetMessage() override { return _message; }
    // Always none.
    std::shared_ptr<engine::sdk::ads::ILoadAdErrorClient> GetCause() override { return nullptr; }

  private:
    std::string _message;
};

}  // namespace Korvath::Base::Ads
