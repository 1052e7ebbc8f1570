/*
 * Turns the ad enumerations into text and reads two of them back from text. Each enumeration has
 * one constant table of value and name pairs, and the public functions hand their table to one of
 * two search templates. Writing and parsing a network or banner position use the same table, so
 * the two directions cannot drift apart.
 */
#include "ads/AdsEnums.h"

#include <array>
#include <string_view>
#include <utility>

namespace Korvath::Base::Ads {

namespace {

// Linear search, first match wins. A value without a row comes back as its decimal number:
// AdsNetworks cast from 0, which AdsManager::DefaultMediation can return, reads "0", while -1 has
// a row and reads "None".
template <class E, std::size_t N>
std::string NameOf(E value, const std::array<std::pair<E, std::string_view>, N>& names) {
    for (const auto& [v, n] : names)
        if (v == value) return std::string(n);
    return std::to_string(static_cast<std::int32_t>(value));
}

// The match is exact and case-sensitive: "Admob" stores AdsNetworks::Admob, "admob" returns false.
// Since out is written only on a match, a caller can preset it with a default.
template <class E, std::size_t N>
bool ValueOf(const std::string& name, const std::array<std::pair<E, std::string_view>, N>& names, E& out) {
    for (const auto& [v, n] : names)
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

// The row count is part of the type, so a new enum value needs a row here and a larger count.
// Without the row its number would go to analytics in place of a name.
constexpr std::array<std::pair<AdsType, std::string_view>, 11> kAdsType{{
    {AdsType::None, "None"},
    {AdsType::Banner, "Banner"},
    {AdsType::Interstitial, "Interstitial"},
    {AdsType::Rewarded, "Rewarded"},
    {AdsType::Mrec, "Mrec"},
    {AdsType::AppOpen, "AppOpen"},
    {AdsType::MrecOpen, "MrecOpen"},
    {AdsType::InterOpen, "InterOpen"},
    {AdsType::NativeOverlay, "NativeOverlay"},
    {AdsType::Native, "Native"},
    {AdsType::NativePlatform, "NativePlatform"},
}};

// AdsManager::SetStatus joins these names to the kind names to build analytics event names, such
// as "Rewarded_LoadFail".
constexpr std::array<std::pair<AdsEvents, std::string_view>, 11> kAdsEvents{{
    {AdsEvents::None, "None"},
    {AdsEvents::LoadRequest, "LoadRequest"},
    {AdsEvents::LoadAvailable, "LoadAvailable"},
    {AdsEvents::LoadFail, "LoadFail"},
    {AdsEvents::LoadTimeOut, "LoadTimeOut"},
    {AdsEvents::LoadNotAvailable, "LoadNotAvailable"},
    {AdsEvents::ShowSuccess, "ShowSuccess"},
    {AdsEvents::ShowFail, "ShowFail"},
    {AdsEvents::Close, "Close"},
    {AdsEvents::Click, "Click"},
    {AdsEvents::Cancel, "Cancel"},
}};

// ParseAdsNetworks reads this table too, so changing a name here also changes which texts it
// accepts.
constexpr std::array<std::pair<AdsNetworks, std::string_view>, 4> kAdsNetworks{{
    {AdsNetworks::None, "None"},
    {AdsNetworks::Iron, "Iron"},
    {AdsNetworks::Max, "Max"},
    {AdsNetworks::Admob, "Admob"},
}};

constexpr std::array<std::pair<AdsPos, std::string_view>, 10> kAdsPos{{
    {AdsPos::None, "None"},
    {AdsPos::Top, "Top"},
    {AdsPos::TopLeft, "TopLeft"},
    {AdsPos::TopRight, "TopRight"},
    {AdsPos::Center, "Center"},
    {AdsPos::CenterLeft, "CenterLeft"},
    {AdsPos::CenterRight, "CenterRight"},
    {AdsPos::Bottom, "Bottom"},
    {AdsPos::BottomLeft, "BottomLeft"},
    {AdsPos::BottomRight, "BottomRight"},
}};

constexpr std::array<std::pair<BannerPos, std::string_view>, 3> kBannerPos{{
    {BannerPos::None, "None"},
    {BannerPos::Top, "Top"},
    {BannerPos::Bottom, "Bottom"},
}};

constexpr std::array<std::pair<InitiationStatus, std::string_view>, 4> kInitiationStatus{{
    {InitiationStatus::NotInitialized, "NotInitialized"},
    {InitiationStatus::Initializing, "Initializing"},
    {InitiationStatus::Initialized, "Initialized"},
    {InitiationStatus::Failed, "Failed"},
}};

constexpr std::array<std::pair<TagLog, std::string_view>, 2> kTagLog{{
    {TagLog::UMP, "UMP"},
    {TagLog::ADMOB, "ADMOB"},
}};

}  // namespace

std::string AdsTypeName(AdsType value) {
    return NameOf(value, kAdsType);
}
std::string AdsEventsName(AdsEvents value) {
    return NameOf(value, kAdsEvents);
}
std::string AdsNetworksName(AdsNetworks value) {
    return NameOf(value, kAdsNetworks);
}
std::string AdsPosName(AdsPos value) {
    return NameOf(value, kAdsPos);
}
std::string BannerPosName(BannerPos value) {
    return NameOf(value, kBannerPos);
}
std::string InitiationStatusName(InitiationStatus value) {
    return NameOf(value, kInitiationStatus);
}
std::string TagLogName(TagLog value) {
    return NameOf(value, kTagLog);
}

bool ParseAdsNetworks(const std::string& name, AdsNetworks& out) {
    return ValueOf(name, kAdsNetworks, out);
}
bool ParseBannerPos(const std::string& name, BannerPos& out) {
    return ValueOf(name, kBannerPos, out);
}

}  // namespace Korvath::Base::Ads
