/*
 * Links the game's stored ad preferences to remote configuration in both directions. The base
 * sequence calls AddGameRemoteDefaults while building the defaults map, before analytics starts,
 * and UpdateGameRemoteConfigs when fetched values are applied. The key strings are the only link
 * between the two methods, so a key must be spelt the same in both.
 */
#include "startup/AdsSplash.h"

#include "ads/AdsManager.h"
#include "game/data/PlayerPreb.h"

namespace Korvath::Base::Ads {

using Firebase::FirebaseManager;

void AdsSplash::AddGameRemoteDefaults(Firebase::ValueMap& defaults) {
    // The stored values as the last launch left them are the defaults, so a failed fetch changes nothing.
    defaults.emplace_back("timetoshowpopupmission", PlayerPreb::TimeToShowPopUpMission());
    defaults.emplace_back("showInterUiWin", PlayerPreb::ShowInterUiWin());
    defaults.emplace_back("timeBreakInterShow", PlayerPreb::TimeBreakInterShow());
    defaults.emplace_back("timeBreakUiOff", PlayerPreb::TimeBreakUiOff());
    // These two keys differ in name from the preferences they carry; the read-back uses the same
    // pairing.
    defaults.emplace_back("timeToShowCommercial", PlayerPreb::TimeShowInterCity());
    defaults.emplace_back("timeToShowCommercialNext", PlayerPreb::TimeShowInterCityNext());
    defaults.emplace_back("nativeVideo", PlayerPreb::NativeVideo());
}

// Each preference is read, handed in as the fallback for its key, and written back, so the next
// launch starts from the result.
void AdsSplash::UpdateGameRemoteConfigs() {
    FirebaseManager* fm = FirebaseManager::Instance();
    PlayerPreb::SetTimeToShowPopUpMission(
        fm->RemoteGetValueInt("timetoshowpopupmission", PlayerPreb::TimeToShowPopUpMission()));
    PlayerPreb::SetShowInterUiWin(fm->RemoteGetValueBoolean("showInterUiWin", PlayerPreb::ShowInterUiWin()));
    PlayerPreb::SetTimeBreakInterShow(
        fm->RemoteGetValueInt("timeBreakInterShow", PlayerPreb::TimeBreakInterShow()));
    PlayerPreb::SetTimeBreakUiOff(fm->RemoteGetValueInt("timeBreakUiOff", PlayerPreb::TimeBreakUiOff()));
    PlayerPreb::SetTimeShowInterCity(
        fm->RemoteGetValueInt("timeToShowCommercial", PlayerPreb::TimeShowInterCity()));
    PlayerPreb::SetTimeShowInterCityNext(
        fm->RemoteGetValueInt("timeToShowCommercialNext", PlayerPreb::TimeShowInterCityNext()));
    PlayerPreb::SetNativeVideo(fm->RemoteGetValueBoolean("nativeVideo", PlayerPreb::NativeVideo()));
}

// Uses the order Two native placement that PreloadAds requests. The callbacks capture nothing, so
// they do not depend on this object still existing.
void AdsSplash::ShowNativeBanner() {
    AdsManager::Instance()->ShowNativeBannerPlatform(
        PlacementOrder::Two, "Default", "native_banner", [] { AdsManager::Log("NativeBannerPlatform show"); },
        [] { AdsManager::Log("NativeBannerPlatform closed"); },
        [] { AdsManager::Log("NativeBannerPlatform full screen content closed"); });
}

}  // namespace Korvath::Base::Ads
