/*
 * Turns the ad enumerations into text and two of them back, by linear search through constant
 * tables built from the same X-lists that define the enumerations. A value added to a list
 * therefore gets its name here with no edit to this code. The public functions only pick the
 * table; both searches are shared templates.
 */
#include "ads/AdsEnums.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Korvath::Base::Ads {

namespace {

// A value of an enumeration by its number, and its name as the enumeration spells it.
using NameEntry = std::pair<std::int32_t, std::string_view>;
// The # operator spells the enumerator as a string literal, so the view in the entry stays valid
// for the whole run. The trailing comma separates the array elements.
#define BIGCITY_ADS_ENUM_NAME(name, value) NameEntry{value, #name},

template <class E, std::size_t N>
std::string NameOf(E value, const NameEntry (&names)[N]) {
    for (const auto& [v, n] : names)
        if (v == static_cast<std::int32_t>(value)) return std::string(n);
    // Combined network flags end here too: Iron | Max is 3, which matches no entry, so the result
    // is "3".
    return std::to_string(static_cast<std::int32_t>(value));
}

// The match is exact and case-sensitive, and the number text that NameOf falls back to is not read
// back: "Admob" gives 4, while "admob" and "4" fail.
template <class E, std::size_t N>
bool ValueOf(const std::string& name, const NameEntry (&names)[N], E& out) {
    for (const auto& [v, n] : names)
        if (n == name) {
            out = static_cast<E>(v);
            return true;
        }
    return false;
}

constexpr NameEntry kAdsType[] = {BIGCITY_ADS_TYPE(BIGCITY_ADS_ENUM_NAME)};
constexpr NameEntry kAdsPos[] = {BIGCITY_ADS_POS(BIGCITY_ADS_ENUM_NAME)};
constexpr NameEntry kAdsEvents[] = {BIGCITY_ADS_EVENTS(BIGCITY_ADS_ENUM_NAME)};
constexpr NameEntry kBannerPos[] = {BIGCITY_ADS_BANNER_POS(BIGCITY_ADS_ENUM_NAME)};
constexpr NameEntry kAdsNetworks[] = {BIGCITY_ADS_NETWORKS(BIGCITY_ADS_ENUM_NAME)};
constexpr NameEntry kInitiationStatus[] = {BIGCITY_ADS_INITIATION_STATUS(BIGCITY_ADS_ENUM_NAME)};
constexpr NameEntry kTagLog[] = {BIGCITY_ADS_TAG_LOG(BIGCITY_ADS_ENUM_NAME)};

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
