#pragma once

#include <memory>
#include <string>

#include "platform/sdk/ads/ILoadAdErrorClient.h"
#include "platform/sdk/java/JavaObjectRef.h"

namespace Korvath::Base::Ads {

// Reads a load error that the native-ad plug-in reports, as the SDK's own load errors are read: code,
// domain and message come from the plug-in's error object; it has no cause and no response information.
class AdmobNativePlatformAndroidAdErrorClient : public engine::sdk::ads::ILoadAdErrorClient {
  public:
    explicit AdmobNativePlatformAndroidAdErrorClient(engine::sdk::java::JavaObjectRef javaObject)
        : _javaObject(std::move(javaObject)) {}

    // The message.
    std::string ToString() override { return GetMessage(); }
    // Always none.
    std::shared_ptr<engine::sdk::ads::IResponseInfoClient> GetResponseInfoClient() override {
        return nullptr;
    }
    // "getCode", "getDomain" and "getMessage" of the plug-in's error.
    int GetCode() override;
    std::string GetDomain() override;
    std::string GetMessage() override;
    // Always none.
    std::shared_ptr<engine::sdk::ads::ILoadAdErrorClient> GetCause() override { return nullptr; }

  private:
    engine::sdk::java::JavaObjectRef _javaObject;
};

}  // namespace Korvath::Base::Ads
