#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/IResponseInfoClient.h"
#include "platform/sdk/java/JavaObjectRef.h"

namespace Korvath::Base::Ads {

// Reads the response information of a loaded plug-in ad, as the SDK's own responses are read. The plug-in's
// response object is fetched on first need and then reused; a missing one is asked for again next time.
class AdmobNativePlatformAndroidResponseInfoClient : public engine::sdk::ads::IResponseInfoClient {
  public:
    explicit AdmobNativePlatformAndroidResponseInfoClient(engine::sdk::java::JavaObjectRef kotlinController)
        : _kotlinController(std::move(kotlinController)) {}

    // "toString" of the response object; none without one.
    std::optional<std::string> ToString() override;
    // Always none.
    std::optional<engine::sdk::ads::AdapterResponseInfo> GetLoadedAdapterResponseInfo() override {
        return std::nullopt;
    }
    // Always a new empty list.
    std::vector<engine::sdk::ads::AdapterResponseInfo> GetAdapterResponses() override { return {}; }
    // The extras bundle as a dictionary; entries without a value are left out; never none.
    std::map<std::string, std::string> GetResponseExtras() override;
    // "getMediationAdapterClassName" and "getResponseId"; none without a response object.
    std::optional<std::string> GetMediationAdapterClassName() override;
    std::optional<std::string> GetResponseId() override;

    // The plug-in's response object: the cached one, else "getResponseInfo" on the controller.
    engine::sdk::java::JavaObjectRef GetResponseInfoJavaObject();
    // A Java bundle's string entries by key, in the order of its key set; a later equal key overwrites.
    static std::map<std::string, std::string> ConvertBundleToDictionary(
        const engine::sdk::java::JavaObjectRef& bundle);

  private:
    std::optional<std::string> Text(const char* method);

    engine::sdk::java::JavaObjectRef _kotlinController;
    engine::sdk::java::JavaObjectRef _responseInfoJO;
};

}  // namespace Korvath::Base::Ads
