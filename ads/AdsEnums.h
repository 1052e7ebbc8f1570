#pragma once

#include <cstdint>
#include <string>

// The ad vocabulary shared by the manager, the network and every placement. The names of AdsType, AdsEvents
// and AdsNetworks values reach analytics and the log as text, so they are part of what the back end sees:
// never rename or renumber a value.
namespace Korvath::Base::Ads {

// The kind of a placement. MrecOpen and InterOpen are the start-up MREC and interstitial, Native the
// in-canvas native ad, NativePlatform the native ad drawn by the Android plug-in.
enum class AdsType : std::int32_t {
    None = 0,
    Banner = 1,
    Interstitial = 2,
    Rewarded = 3,
    Mrec = 4,
    AppOpen = 5,
    MrecOpen = 6,
    InterOpen = 7,
    NativeOverlay = 8,
    Native = 9,
    NativePlatform = 10,
};

// One-based index of a placement within its kind; below One selects the first, beyond the configured ones
// the last.
enum class PlacementOrder : std::int32_t {
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
};

// Screen anchor of an MREC or native overlay; None (and any other value) puts it at the top-left corner
// without offset.
enum class AdsPos : std::int32_t {
    None = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    Center = 4,
    CenterLeft = 5,
    CenterRight = 6,
    Bottom = 7,
    BottomLeft = 8,
    BottomRight = 9,
};

// Where a placement stands in its load and show life cycle.
enum class AdsEvents : std::int32_t {
    None = 0,
    LoadRequest = 1,
    LoadAvailable = 2,
    LoadFail = 3,
    LoadTimeOut = 4,
    LoadNotAvailable = 5,
    ShowSuccess = 6,
    ShowFail = 7,
    Close = 8,
    Click = 9,
    Cancel = 10,
};

// The banner anchor of the settings asset: Top puts banners at the top, every other value at the bottom.
enum class BannerPos : std::int32_t {
    None = 0,
    Top = 1,
    Bottom = 2,
};

// Ad networks as bit flags; only Admob has a network component. None has every bit set.
enum class AdsNetworks : std::int32_t {
    None = -1,
    Iron = 1,
    Max = 2,
    Admob = 4,
};

// Start state of the manager and of a network; there is no zero value.
enum class InitiationStatus : std::int32_t {
    NotInitialized = 1,
    Initializing = 2,
    Initialized = 3,
    Failed = 4,
};

// First word of the network controller's log lines: UMP for the consent step, ADMOB for the SDK.
enum class TagLog : std::int32_t {
    UMP = 0,
    ADMOB = 1,
};

// Printable names, as analytics and the log write them ("Interstitial", "LoadRequest", "Admob", ...). A
// value outside the enumeration reads as its number.
std::string AdsTypeName(AdsType value);
std::string AdsEventsName(AdsEvents value);
std::string AdsNetworksName(AdsNetworks value);
std::string AdsPosName(AdsPos value);
std::string BannerPosName(BannerPos value);
std::string InitiationStatusName(InitiationStatus value);
std::string TagLogName(TagLog value);

// The value of a name as the functions above write it; false, leaving out unchanged, for an unknown name.
bool ParseAdsNetworks(const std::string& name, AdsNetworks& out);
bool ParseBannerPos(const std::string& name, BannerPos& out);

}  // namespace Korvath::Base::Ads

// The game's interstitial moments; the game passes position labels as text, so nothing reads it.
enum class InterPos : std::int32_t {
    BackToGara = 0,
    LeaveMission = 1,
    GiveUpCall = 2,
    Win = 3,
    InterBreakInCity = 4,
};
