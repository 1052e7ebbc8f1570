#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/AdsEnums.h"

namespace Korvath::Base::Ads {

// How a plug-in native ad is to be shown: the request (order, label, layout, actions) and its options,
// gathered by the caller and handed to the placement once, by Execute. The network binds each builder to
// its placement through the executor it gives.
class NativePlatformShowBuilder {
  public:
    // What runs the show on the placement.
    using Executor = std::function<void(const NativePlatformShowBuilder&)>;

    // The countdown of a video ad, in seconds.
    struct Countdown {
        float initialDelaySeconds = 0;
        float countdownDurationSeconds = 0;
        float closeButtonDelaySeconds = 0;
    };

    NativePlatformShowBuilder(Executor executor, PlacementOrder order, std::string position,
                              std::string layoutName, std::function<void()> OnShow,
                              std::function<void()> OnClose,
                              std::function<void()> OnAdDismissedFullScreenContent);

    // Shows a countdown before the close button.
    NativePlatformShowBuilder& WithCountdown(float initialDelaySeconds, float countdownDurationSeconds,
                                             float closeButtonDelaySeconds);
    // Reloads the ad every interval seconds.
    NativePlatformShowBuilder& WithAutoReload(float intervalSeconds);
    // Shows the ad as soon as it has loaded.
    NativePlatformShowBuilder& WithShowOnLoaded(bool showOnLoaded);
    // Hands the request to the placement; only the first call does anything.
    void Execute();

    // The request as gathered.
    PlacementOrder order;
    std::string position;
    std::string layoutName;
    std::function<void()> OnShow;
    std::function<void()> OnClose;
    std::function<void()> OnAdDismissedFullScreenContent;
    std::optional<Countdown> countdown;
    std::optional<float> autoReloadSeconds;
    bool showOnLoaded = false;
    // True once Execute has run.
    bool executed = false;

  private:
    Executor executor_;
};

}  // namespace Korvath::Base::Ads
