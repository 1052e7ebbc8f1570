#include "ads/NativePlatformShowBuilder.h"

#include <utility>

namespace Korvath::Base::Ads {

NativePlatformShowBuilder::NativePlatformShowBuilder(Executor executor, PlacementOrder order,
                                                     std::string position, std::string layoutName,
                                                     std::function<void()> OnShow,
                                                     std::function<void()> OnClose,
                                                     std::function<void()> OnAdDismissedFullScreenContent)
    : order(order),
      position(std::move(position)),
      layoutName(std::move(layoutName)),
      OnShow(std::move(OnShow)),
      OnClose(std::move(OnClose)),
      OnAdDismissedFullScreenContent(std::move(OnAdDismissedFullScreenContent)),
      executor_(std::move(executor)) {}

NativePlatformShowBuilder& NativePlatformShowBuilder::WithCountdown(float initialDelaySeconds,
                                                                    float countdownDurationSeconds,
                                                                    float closeButtonDelaySeconds) {
    countdown = Countdown{initialDelaySeconds, countdownDurationSeconds, closeButtonDelaySeconds};
    return *this;
}

NativePlatformShowBuilder& NativePlatformShowBuilder::WithAutoReload(float intervalSeconds) {
    autoReloadSeconds = intervalSeconds;
    return *this;
}

NativePlatformShowBuilder& NativePlatformShowBuilder::WithShowOnLoaded(bool on) {
    showOnLoaded = on;
    return *this;
}

void NativePlatformShowBuilder::Execute() {
    if (executed) return;
    executed = true;
    if (executor_) executor_(*this);
}

}  // namespace Korvath::Base::Ads
