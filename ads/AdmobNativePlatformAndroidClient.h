#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/NativeClientEvents.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/sdk/java/JavaObjectRef.h"
#include "platform/sdk/java/JavaProxy.h"

namespace Korvath::Base::Ads {

// The Android client of a plug-in native ad: it creates and drives one plug-in controller
// (com.korvath.quindrel.AdmobNativeController) and is at the same time the game's implementation of the
// plug-in's callback interface (com.korvath.quindrel.NativeAdCallbacks). The plug-in calls back on its own
// thread; every callback but the load failure is re-posted to the main-thread dispatcher, so the client's
// events run on the main thread. The load failure is raised where it arrives. Calls into the plug-in are
// made on the main thread. Always held by a shared pointer (the plug-in holds the proxy).
class AdmobNativePlatformAndroidClient : public engine::sdk::java::JavaProxy, public NativeClientEvents {
  public:
    // The plug-in's controller class and callback interface.
    static constexpr const char* kControllerClass = "com.korvath.quindrel.AdmobNativeController";
    static constexpr const char* kCallbacksInterface = "com.korvath.quindrel.NativeAdCallbacks";

    // A client posting to the running engine's dispatcher.
    AdmobNativePlatformAndroidClient();

    // Does nothing.
    void Initialize() override {}
    // Creates the plug-in controller with the host activity and this proxy, then loads with an empty Java
    // request (the request given is not used).
    void LoadAd(const std::string& adUnitId, const engine::sdk::ads::AdRequest& request) override;
    // "showAd", when a controller exists.
    void ShowAd(const std::string& layoutName) override;
    // "destroyAd", when a controller exists; the reference is kept.
    void DestroyAd() override;
    // "isAdAvailable"; false without a controller.
    bool IsAdAvailable() override;
    // A new reader over the controller, or none without one.
    std::shared_ptr<engine::sdk::ads::IResponseInfoClient> GetResponseInfoClient() override;
    // "withCountdown" with three floats, when a controller exists.
    void WithCountdown(float initialDelaySeconds, float countdownDurationSeconds,
                       float closeButtonDelaySeconds) override;

    // Drops the reference to the plug-in controller.
    void ReleasePlugin() override { _kotlinController = engine::sdk::java::JavaObjectRef(); }

    // The plug-in's callbacks, by their Java names.
    engine::sdk::java::JavaValue Invoke(const std::string& method,
                                        const std::vector<engine::sdk::java::JavaValue>& args) override;

    // The plug-in controller; null until LoadAd.
    const engine::sdk::java::JavaObjectRef& kotlinController() const { return _kotlinController; }

  private:
    // Queues fn on the main thread; it runs only while this client lives.
    void Repost(std::function<void(AdmobNativePlatformAndroidClient&)> fn);

    engine::sdk::java::JavaObjectRef _kotlinController;
    engine::MainThreadDispatcher* dispatcher_ = nullptr;
};

}  // namespace Korvath::Base::Ads
