#pragma once

#include <cstdint>

// The enumerations of the base library's older ads settings record.
namespace Base::Ads {

// Mediation networks as flags; 5 (IRON and ADMOB) and 6 (MAX and ADMOB) are the supported pairs.
enum class AdMediation : std::int32_t {
    NONE = 0,
    IRON = 1,
    MAX = 2,
    ADMOB = 4,
};

// Banner anchors of the older record.
enum class BannerPos : std::int32_t {
    None = 0,
    Center = 1,
    TopCenter = 2,
    BottomCenter = 3,
    LeftCenter = 4,
    RightCenter = 5,
};

// Ad events of the older record; nothing uses them.
enum class AdEvent : std::int32_t {
    None = 0,
    LoadRequest = 1,
    LoadAvaiable = 2,
    LoadNotAvaiable = 3,
    LoadNoInternet = 4,
    LoadTimeOut = 5,
    Offer = 6,
    ShowRequest = 7,
    Show = 8,
    ShowFailed = 9,
    ShowSuccess = 10,
    ShowNoInternet = 11,
    ShowNotAvailable = 12,
    ShowNotTime = 13,
    Click = 14,
    Close = 15,
    Cancel = 16,
    Exception = 17,
};

// Ad kinds of the older record; nothing uses them.
enum class AdType : std::int32_t {
    Inter = 0,
    Reward = 1,
    Banner = 2,
    AppOpen = 3,
    Mrec = 4,
    RewardInter = 5,
    InterOpen = 6,
    MrecOpen = 7,
    MrecInter = 8,
    InGame = 9,
    Native = 10,
    NativeInter = 11,
};

}  // namespace Base::Ads
