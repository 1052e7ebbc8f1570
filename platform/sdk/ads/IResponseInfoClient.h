#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdTypes.h"

namespace engine::sdk::ads {

// Reads the response information of one loaded ad wherever it came from, so the ads framework reads a
// plug-in's responses as it reads the SDK's own.
class IResponseInfoClient {
  public:
    virtual ~IResponseInfoClient() = default;
    // The printable form, or none.
    virtual std::optional<std::string> ToString() = 0;
    // The adapter response that served the ad, or none.
    virtual std::optional<AdapterResponseInfo> GetLoadedAdapterResponseInfo() = 0;
    // Every adapter response of the mediation waterfall.
    virtual std::vector<AdapterResponseInfo> GetAdapterResponses() = 0;
    // The response's extras by key.
    virtual std::map<std::string, std::string> GetResponseExtras() = 0;
    // The class name of the mediation adapter that served the ad, or none.
    virtual std::optional<std::string> GetMediationAdapterClassName() = 0;
    // The response id, or none.
    virtual std::optional<std::string> GetResponseId() = 0;
};

}  // namespace engine::sdk::ads
