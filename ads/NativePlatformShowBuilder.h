#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Handle.h"

namespace Korvath::Base::Ads {

class AdmobNativePlatformController;

// One request to show a plug-in native ad: the placement, label, layout and actions, and the show options
// the caller adds (a countdown before the close button, automatic reloading, showing as soon as a new ad has
// loaded). Nothing is stored or shown until Execute, and only the first Execute does anything. Its log
// lines go straight to the engine log.
class NativePlatformShowBuilder {
  public:
    // The countdown of a video ad, in seconds.
    struct CountdownConfig {
        float InitialDelaySeconds = 0;
        float CountdownDurationSeconds = 0;
        float CloseButtonDelaySeconds = 0;
        // A copy.
        CountdownConfig Clone() const { return *this; }
        // "{initial}s,{duration}s,{close}s".
        std::string ToString() const;
    };
    // Reloading every interval, in seconds.
    struct AutoReloadConfig {
        float IntervalSeconds = 0;
        // A copy.
        AutoReloadConfig Clone() const { return *this; }
        // "{interval}s".
        std::string ToString() const;
    };
    // Showing a newly loaded ad at once.
    struct ShowOnLoadedConfig {
        bool Enabled = false;
        // A copy.
        ShowOnLoadedConfig Clone() const { return *this; }
        // "True" or "False".
        std::string ToString() const;
    };

    // A request for the placement controller; made by the network.
    NativePlatformShowBuilder(engine::Handle<AdmobNativePlatformController> controller, std::string position,
                              std::string layoutName, std::function<void()> onShow,
                              std::function<void()> onClose,
                              std::function<void()> OnAdDismissedFullScreenContent);

    // A countdown before the close button; ignored with a warning when initial < 0, duration <= 0 or
    // close < 0.
    NativePlatformShowBuilder& WithCountdown(float initialDelaySeconds, float countdownDurationSeconds,
                                             float closeButtonDelaySeconds);
    // Reloads the ad every interval seconds; ignored with a warning unless the interval is above 0.
    NativePlatformShowBuilder& WithAutoReload(float intervalSeconds);
    // Shows a newly loaded ad at once (false is stored too).
    NativePlatformShowBuilder& WithShowOnLoaded(bool enabled);
    // Stores the options on the placement (options not added clear what was stored) and shows; only the
    // first call does anything.
    void Execute();

    // The options added so far.
    const std::optional<CountdownConfig>& countdownConfig() const { return _countdownConfig; }
    const std::optional<AutoReloadConfig>& autoReloadConfig() const { return _autoReloadConfig; }
    const std::optional<ShowOnLoadedConfig>& showOnLoadedConfig() const { return _showOnLoadedConfig; }

  private:
    void ExecuteWithConfigurations();

    engine::Handle<AdmobNativePlatformController> _controller;
    std::string _position;
    std::string _layoutName;
    std::function<void()> _onShow;
    std::function<void()> _onClose;
    std::function<void()> _onAdDismissedFullScreenContent;
    bool _hasExecuted = false;
    std::optional<CountdownConfig> _countdownConfig;
    std::optional<AutoReloadConfig> _autoReloadConfig;
    std::optional<ShowOnLoadedConfig> _showOnLoadedConfig;
};

}  // namespace Korvath::Base::Ads
