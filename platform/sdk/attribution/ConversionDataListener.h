#pragma once

#include <string>

namespace engine::sdk::attribution {

// What the attribution SDK tells about the install and about app opens from a link. Called on the main
// thread by this stand-in; the text is the SDK's JSON or error message.
class ConversionDataListener {
  public:
    virtual ~ConversionDataListener() = default;
    // The install's conversion data arrived.
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    // The install's conversion data could not be read.
    virtual void onConversionDataFail(const std::string& error) = 0;
    // The app was opened from an attribution link.
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    // Reading the app-open attribution failed.
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace engine::sdk::attribution
