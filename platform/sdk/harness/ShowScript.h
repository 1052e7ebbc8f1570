#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "AdError.h"
#include "Delay.h"

namespace engine::sdk {

// The scripted user after a show: what the ad reports and when. Events of the opening come after
// `openAfter`, the close (with the resume and, by `reward`, the reward) after `closeAfter`, both counted
// from the show call. A failed show reports only the failure, after `openAfter`.
struct ShowScript {
    // When a rewarded ad grants its reward, relative to its close.
    enum class Reward { BeforeClose, AfterClose, Never };

    bool failToShow = false;
    AdError showError{0, "sim.ads.sdk", "The ad could not be shown.", {}};
    Delay openAfter;                           // opened, impression, paid, click
    Delay closeAfter = Delay::GameSeconds(2);  // closed; Never-like when closes is false
    bool opens = true;
    bool impression = true;
    bool paid = true;
    std::int64_t paidMicros = 1500;
    std::string currency = "USD";
    int precision = 1;  // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
    bool click = false;
    bool closes = true;  // false: the user never closes the ad
    Reward reward = Reward::BeforeClose;
    std::string rewardType = "coins";  // empty: the SDK hands the reward callback no reward
    double rewardAmount = 1;
    bool video = false;  // plug-in: video start, play, end around the show
    bool fullScreenAfterClick =
        false;  // plug-in and overlay: a click opens full-screen content until the close
};

}  // namespace engine::sdk
