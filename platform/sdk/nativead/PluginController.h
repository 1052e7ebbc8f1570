#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdk/harness/AdViewBoard.h"
#include "platform/sdk/harness/LoadOutcome.h"
#include "platform/sdk/harness/SdkScheduler.h"
#include "platform/sdk/java/JavaObject.h"
#include "platform/sdk/java/JavaProxy.h"

namespace engine::sdk::nativead {

class PluginRuntime;

// The plug-in's controller of one native ad, as the Java side sees it: made with the host activity and the
// callback proxy, then "loadAd"(String unit, request), "showAd"(String layout), "destroyAd",
// "isAdAvailable" (boolean), "withCountdown"(float, float, float) for the next show, and
// "getResponseInfo". It answers through the proxy's fourteen callbacks on the plug-in thread: at most one
// load result per load; "isAdAvailable" goes false on show, close and destroy; a user close brings
// onAdClosed alone. A destroyed controller lets go of the proxy and calls it no more.
class PluginController : public java::JavaObject {
  public:
    PluginController(std::shared_ptr<PluginRuntime> runtime, std::shared_ptr<java::JavaObject> activity,
                     std::shared_ptr<java::JavaProxy> callbacks);
    // A controller dropped while its ad shows takes the ad off the board of shown views.
    ~PluginController() override;
    java::JavaValue Invoke(const std::string& method, const std::vector<java::JavaValue>& args) override;

  private:
    struct Countdown {
        float initialDelay, countdownDuration, closeButtonDelay;
    };
    void LoadAd(const std::string& unitId);
    void ShowAd(const std::string& layout);
    void DestroyAd();
    bool IsAdAvailable() const;
    java::JavaValue GetResponseInfo() const;
    void Callback(Delay delay, const std::string& method, std::vector<java::JavaValue> args);

    std::shared_ptr<PluginRuntime> runtime_;
    std::shared_ptr<java::JavaObject> activity_;
    mutable std::mutex mutex_;
    std::shared_ptr<java::JavaProxy> callbacks_;
    SdkScheduler::Token token_ = SdkScheduler::NewToken();  // set by destroy
    std::string unitId_;
    std::optional<ResponseInfo> response_;
    std::optional<Countdown> countdown_;
    std::uint64_t boardKey_;  // its key on the board of shown views, from its show to its close
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine::sdk::nativead
