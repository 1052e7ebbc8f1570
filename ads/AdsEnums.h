#pragma once

#include <cstdint>
#include <string>

// The ad vocabulary shared by the manager, the network and every placement. The names of AdsType, AdsEvents
// and AdsNetworks values reach analytics and the log as text, so they are part of what the back end sees:
// never rename or renumber a value. Each enumeration that has printable names is listed once, as
// X(name, value): the enumeration and its names are both made from that list.
#define BIGCITY_ADS_ENUM_VALUE(name, value) name = value,

namespace Korvath::Base::Ads {

// The kind of a placement. MrecOpen and InterOpen are the start-up MREC and interstitial, Native the
// in-canvas native ad, NativePlatform the native ad drawn by the Android plug-in.
// clang-format off
#define BIGCITY_ADS_TYPE(X) \
    X(None, 0) \
    X(Banner, 1) \
    X(Interstitial, 2) \
    X(Rewarded, 3) \
    X(Mrec, 4) \
    X(AppOpen, 5) \
    X(MrecOpen, 6) \
    X(InterOpen, 7) \
    X(NativeOverlay, 8) \
    X(Native, 9) \
    X(NativePlatform, 10)
// clang-format on
enum class AdsType : std::int32_t { BIGCITY_ADS_TYPE(BIGCITY_ADS_ENUM_VALUE) };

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
// clang-format off
#define BIGCITY_ADS_POS(X) \
    X(None, 0) \
    X(Top, 1) \
    X(TopLeft, 2) \
    X(TopRight, 3) \
    X(Center, 4) \
    X(CenterLeft, 5) \
    X(CenterRight, 6) \
    X(Bottom, 7) \
    X(BottomLeft, 8) \
    X(BottomRight, 9)
// clang-format on
enum class AdsPos : std::int32_t { BIGCITY_ADS_POS(BIGCITY_ADS_ENUM_VALUE) };

// Where a placement stands in its load and show life cycle.
// clang-format off
#define BIGCITY_ADS_EVENTS(X) \
    X(None, 0) \
    X(LoadRequest, 1) \
    X(LoadAvailable, 2) \
    X(LoadFail, 3) \
    X(LoadTimeOut, 4) \
    X(LoadNotAvailable, 5) \
    X(ShowSuccess, 6) \
    X(ShowFail, 7) \
    X(Close, 8) \
    X(Click, 9) \
    X(Cancel, 10)
// clang-format on
enum class AdsEvents : std::int32_t { BIGCITY_ADS_EVENTS(BIGCITY_ADS_ENUM_VALUE) };

// The banner anchor of the settings asset: Top puts banners at the top, every other value at the bottom.
// clang-format off
#define BIGCITY_ADS_BANNER_POS(X) \
    X(None, 0) \
    X(Top, 1) \
    X(Bottom, 2)
// clang-format on
enum class BannerPos : std::int32_t { BIGCITY_ADS_BANNER_POS(BIGCITY_ADS_ENUM_VALUE) };

// Ad networks as bit flags; only Admob has a network component. None has every bit set.
// clang-format off
#define BIGCITY_ADS_NETWORKS(X) \
    X(None, -1) \
    X(Iron, 1) \
    X(Max, 2) \
    X(Admob, 4)
// clang-format on
enum class AdsNetworks : std::int32_t { BIGCITY_ADS_NETWORKS(BIGCITY_ADS_ENUM_VALUE) };

// Start state of the manager and of a network; there is no zero value.
// clang-format off
#define BIGCITY_ADS_INITIATION_STATUS(X) \
    X(NotInitialized, 1) \
    X(Initializing, 2) \
    X(Initialized, 3) \
    X(Failed, 4)
// clang-format on
enum class InitiationStatus : std::int32_t { BIGCITY_ADS_INITIATION_STATUS(BIGCITY_ADS_ENUM_VALUE) };

// First word of the network controller's log lines: UMP for the consent step, ADMOB for the SDK.
// clang-format off
#define BIGCITY_ADS_TAG_LOG(X) \
    X(UMP, 0) \
    X(ADMOB, 1)
// clang-format on
enum class TagLog : std::int32_t { BIGCITY_ADS_TAG_LOG(BIGCITY_ADS_ENUM_VALUE) };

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
