#include "startup/AdsSplash.h"

#include "ads/AdsManager.h"
#include "game/data/PlayerPreb.h"
#include "platform/engine/CheckedNumber.h"
#include "platform/engine/Log.h"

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

namespace {

// The pacing numbers are seconds and counts of ad breaks; none is negative or beyond a day.
constexpr int kMostPacing = 86400;

// A remote pacing number, or the stored one when the server's lies outside 0..kMostPacing: a pacing of
// -100000 would be stored and kept by every later launch, since the stored values are the next defaults.
int Pacing(FirebaseManager* fm, const char* key, int stored) {
    const int remote = fm->RemoteGetValueInt(key, stored);
    if (engine::CheckedNumber::Within(remote, 0, kMostPacing)) return remote;
    engine::Log::Warning(std::string("Remote configuration: ") + key + " " + std::to_string(remote) +
                         " is out of range (0.." + std::to_string(kMostPacing) + "); the stored " +
                         std::to_string(stored) + " is kept");
    return stored;
}

}  // namespace

void AdsSplash::UpdateGameRemoteConfigs() {
    FirebaseManager* fm = FirebaseManager::Instance();
    PlayerPreb::SetTimeToShowPopUpMission(
        Pacing(fm, "timetoshowpopupmission", PlayerPreb::TimeToShowPopUpMission()));
    PlayerPreb::SetShowInterUiWin(fm->RemoteGetValueBoolean("showInterUiWin", PlayerPreb::ShowInterUiWin()));
    PlayerPreb::SetTimeBreakInterShow(Pacing(fm, "timeBreakInterShow", PlayerPreb::TimeBreakInterShow()));
    PlayerPreb::SetTimeBreakUiOff(Pacing(fm, "timeBreakUiOff", PlayerPreb::TimeBreakUiOff()));
    PlayerPreb::SetTimeShowInterCity(Pacing(fm, "timeToShowCommercial", PlayerPreb::TimeShowInterCity()));
    PlayerPreb::SetTimeShowInterCityNext(
        Pacing(fm, "timeToShowCommercialNext", PlayerPreb::TimeShowInterCityNext()));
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
