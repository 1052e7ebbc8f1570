/*
 * Collects the options of one show request and hands them to the placement controller. Each With
 * call logs, stores its value in an optional and returns the builder, so calls can be chained.
 * Execute then looks up the controller, stores the options on it and asks it to show, in that
 * order. An option that was refused or never added travels as an empty optional.
 */
#include "ads/NativePlatformShowBuilder.h"

#include <utility>

#include "ads/AdmobNativePlatformController.h"
#include "framework/services/InvariantText.h"
#include "platform/engine/Log.h"

namespace Korvath::Base::Ads {

namespace {
constexpr const char* kTag = "[NativePlatformShowBuilder] ";

std::string Seconds(float value) {
    return InvariantText::Number(value);
}
}  // namespace

std::string NativePlatformShowBuilder::CountdownConfig::ToString() const {
    return Seconds(InitialDelaySeconds) + "s," + Seconds(CountdownDurationSeconds) + "s," +
           Seconds(CloseButtonDelaySeconds) + "s";
}

std::string NativePlatformShowBuilder::AutoReloadConfig::ToString() const {
    return Seconds(IntervalSeconds) + "s";
}

std::string NativePlatformShowBuilder::ShowOnLoadedConfig::ToString() const {
    return Enabled ? "True" : "False";
}

NativePlatformShowBuilder::NativePlatformShowBuilder(engine::Handle<AdmobNativePlatformController> controller,
                                                     std::string position, std::string layoutName,
                                                     std::function<void()> onShow,
                                                     std::function<void()> onClose,
                                                     std::function<void()> OnAdDismissedFullScreenContent)
    : _controller(controller),
      _position(std::move(position)),
      _layoutName(std::move(layoutName)),
      _onShow(std::move(onShow)),
      _onClose(std::move(onClose)),
      _onAdDismissedFullScreenContent(std::move(OnAdDismissedFullScreenContent)) {}

NativePlatformShowBuilder& NativePlatformShowBuilder::WithCountdown(float initialDelaySeconds,
                                                                    float countdownDurationSeconds,
                                                                    float closeButtonDelaySeconds) {
    // Timings of 0, 5 and 0 pass, while 0, 0 and 0 are refused because the countdown itself must
    // last longer than zero. A refused call leaves the values of an earlier valid call in place.
    if (initialDelaySeconds < 0 || countdownDurationSeconds <= 0 || closeButtonDelaySeconds < 0) {
        engine::Log::Warning(std::string(kTag) + "Invalid countdown timings. Configuration ignored.");
        return *this;
    }
    engine::Log::Info(std::string(kTag) + "Storing countdown config: " + Seconds(initialDelaySeconds) +
                      "s initial, " + Seconds(countdownDurationSeconds) + "s countdown, " +
                      Seconds(closeButtonDelaySeconds) + "s close delay");
    _countdownConfig =
        CountdownConfig{initialDelaySeconds, countdownDurationSeconds, closeButtonDelaySeconds};
    return *this;
}

NativePlatformShowBuilder& NativePlatformShowBuilder::WithAutoReload(float intervalSeconds) {
    // The negated test also refuses NaN, for which a plain "<= 0" would be false and let the value
    // through.
    if (!(intervalSeconds > 0)) {
        engine::Log::Warning(std::string(kTag) + "Invalid auto-reload config. Interval must be > 0.");
        return *this;
    }
    engine::Log::Info(std::string(kTag) + "Storing auto-reload config after " + Seconds(intervalSeconds) +
                      "s");
    _autoReloadConfig = AutoReloadConfig{intervalSeconds};
    return *this;
}

NativePlatformShowBuilder& NativePlatformShowBuilder::WithShowOnLoaded(bool enabled) {
    engine::Log::Info(std::string(kTag) + "Storing show-on-loaded config: " + (enabled ? "True" : "False"));
    // A stored false is not the same as no call: the controller receives a filled optional holding
    // false instead of an empty one.
    _showOnLoadedConfig = ShowOnLoadedConfig{enabled};
    return *this;
}

void NativePlatformShowBuilder::Execute() {
    if (_hasExecuted) return;
    ExecuteWithConfigurations();
}

void NativePlatformShowBuilder::ExecuteWithConfigurations() {
    engine::Log::Info(std::string(kTag) + "Executing with configurations for position: " + _position +
                      ", layout: " + _layoutName);
    // Set before the controller is called, so an Execute made from inside the show or one of its
    // actions returns at once.
    _hasExecuted = true;
    AdmobNativePlatformController* controller = _controller.get();
    // The handle yields null when there is no controller to reach. The request still counts as
    // executed, so calling Execute again will not retry it.
    if (!controller) return;
    // ShowAds takes no options as arguments, so they must be on the controller before it runs. All
    // three are passed, empty ones included, so options of an earlier request do not carry over.
    controller->StoreConfigs(_countdownConfig, _autoReloadConfig, _showOnLoadedConfig);
    engine::Log::Info(std::string(kTag) + "Executing show with stored configurations");
    controller->ShowAds(_position, _layoutName, _onShow, _onClose, _onAdDismissedFullScreenContent);
}

}  // namespace Korvath::Base::Ads
