#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdmobNativePlatformAndroidClient.h"
#include "ads/AdmobNativePlatformController.h"
#include "platform/sdk/java/JavaObject.h"
#include "platform/sdk/nativead/NativeAdPlugin.h"
#include "tests/ads/AdsWorld.h"

namespace native_ads_test {

using namespace ads_test;
using engine::sdk::java::JavaObject;

// The plug-in units of the three plug-in placements: the video, the banner and the opening rectangle.
inline const std::string kVideoUnit = "plugin-video";
inline const std::string kBannerUnit = "plugin-banner";
inline const std::string kOpenUnit = "plugin-open";

// The ads world with the native-ad plug-in installed and three plug-in placements of one unit each.
// Frame steps a frame and waits for the SDK and plug-in threads.
class NativeAdsWorld : public AdsWorld {
  protected:
    NativeAdsWorld() { rt().outcomes().SetDefault(LoadOutcome::Fill(Delay::Frames(1))); }
    // Plug-in objects a test leaves behind stay counted in the process; the counts below are this test's.
    const int controllersBefore_ = JavaObject::Live(AdmobNativePlatformAndroidClient::kControllerClass);
    const int clientsBefore_ = JavaObject::Live(AdmobNativePlatformAndroidClient::kCallbacksInterface);
    ~NativeAdsWorld() override { plugin.reset(); }

    static std::shared_ptr<AdsSettings> PluginSettings(int autoReLoadMax = 2) {
        AdmobUnitID android;
        android.nativePlatformIds = {Placement{{kVideoUnit}}, Placement{{kBannerUnit}},
                                     Placement{{kOpenUnit}}};
        return SettingsWith(android, autoReLoadMax);
    }
    void StartWithPlugin(int autoReLoadMax = 2) { Start(PluginSettings(autoReLoadMax)); }

    void Frame(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(dt);
            ads->runtime().Settle();
            if (plugin) rt().Settle();
        }
    }
    void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }
    template <class Pred>
    bool FrameUntil(Pred pred, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    AdmobNativePlatformController* Video() { return network->nativePlatformList.at(0).get(); }
    AdmobNativePlatformController* BannerPlatform() { return network->nativePlatformList.at(1).get(); }

    // Calls made into the plug-in controllers (journal names such as "AdmobNativeController.showAd").
    std::size_t PluginCalls(const std::string& method) {
        return rt().journal().Count("AdmobNativeController." + method);
    }
    // Plug-in controllers and callback proxies (our clients) alive now that this test made.
    int LiveControllers() const {
        return JavaObject::Live(AdmobNativePlatformAndroidClient::kControllerClass) - controllersBefore_;
    }
    int LiveClients() const {
        return JavaObject::Live(AdmobNativePlatformAndroidClient::kCallbacksInterface) - clientsBefore_;
    }
    // The order of the status changes of the plug-in kind, as analytics got them.
    std::vector<std::string> PlatformEvents() { return StatusEvents("NativePlatform"); }

    engine::sdk::nativead::PluginRuntime& rt() { return plugin->runtime(); }

    std::optional<engine::sdk::nativead::NativeAdPlugin> plugin{std::in_place, world.engine()};
};

// A show script for the plug-in: a show that stays until closed by the test, or closes after seconds.
inline ShowScript StayingShow() {
    ShowScript s;
    s.closes = false;
    return s;
}
inline ShowScript ClosingShow(double seconds) {
    ShowScript s;
    s.closeAfter = Delay::GameSeconds(seconds);
    return s;
}

}  // namespace native_ads_test
