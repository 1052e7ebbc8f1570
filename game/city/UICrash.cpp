/*
 * Sells the repair of a broken car from a popup, for coins or for a rewarded ad. Init gives each
 * opening a number; the coin path and the ad path both claim that number through TakeRepair, then
 * close the popup and end in FixCar. FixCar carries the result to the daily count, the car's
 * health, the city's broken-car flag and the HUD.
 */
#include "game/city/UICrash.h"

#include <string>

#include "ads/AdsManager.h"
#include "framework/services/FirebaseManager.h"
#include "framework/ui/UIAnim.h"
#include "game/city/CarHP.h"
#include "game/city/GameManager.h"
#include "game/city/UICarHeal.h"
#include "game/city/UICopChase.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/DailyProgress.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace {

using Korvath::Base::Firebase::FirebaseManager;

void Log(const char* name) {
    FirebaseManager::Instance()->LogEvent(name, {{FirebaseEvent::PARAM_MISSION, UICrash::MissionValue()}});
}

}  // namespace

std::string UICrash::MissionValue() {
    UIInstance* root = UIInstance::Instance.get();
    switch (root ? root->currentMission : MissionType::None) {
        case MissionType::None:
            return FirebaseEvent::VALUE_MAIN_CITY;
        case MissionType::Shipper:
            return FirebaseEvent::VALUE_MISSION_SHIP;
        case MissionType::Rada:
            return FirebaseEvent::VALUE_MISSION_RADA;
        case MissionType::MegaRamp:
            return FirebaseEvent::VALUE_MISSION_MEGARAMP;
        case MissionType::ZigZag:
            return FirebaseEvent::VALUE_MISSION_ZIGZAG;
        default:
            return "";
    }
}

void UICrash::Init() {
    // A new number makes a repair possible again: repaired_ still holds an earlier one, so
    // TakeRepair accepts this opening.
    ++opening_;
    if (UIAnim* panel = gameObject().GetComponent<UIAnim>())
        panel->Show();
    else
        gameObject().SetActive(true);
    Log(FirebaseEvent::POPUP_CRASH_SHOW);
}

void UICrash::ClickCoin() {
    UserDataManager* data = UserDataManager::Instance.get();
    // The price is checked before the claim, so a tap without enough coins leaves the opening free
    // for the ad.
    if (!data || !data->IsEnoughCoin(coin)) return;
    // A second tap before the popup has gone would buy a second repair of the same break.
    if (!TakeRepair(opening_)) return;
    Log(FirebaseEvent::POPUP_CRASH_MONEY);
    FirebaseLog::LogSpendVirtualCurrency(coin, FirebaseEvent::VALUE_FIX_CAR);
    Close();
    data->SetUserCoin(-coin);
    FixCar();
}

void UICrash::ClickAds() {
    if (PlayerPreb::RemoveAds() == 1) {
        if (!TakeRepair(opening_)) return;
        Close();
        DailyProgress::CountWatchedAd();
        FixCar();
        return;
    }
    engine::Handle<UICrash> self = this;
    // The reward can arrive after the popup was reopened or destroyed, so the callback carries the
    // number of its own opening and a handle that it tests first.
    const int opening = opening_;
    Korvath::Base::Ads::AdsManager::Instance()->ShowRewarded(
        Korvath::Base::Ads::PlacementOrder::One, FirebaseEvent::POPUP_CRASH_VIDEO, [self, opening] {
            if (self) self->AdRepair(opening);
        });
}

void UICrash::AdRepair(int opening) {
    // One repair per opening of the popup, however often the button was tapped while an ad ran.
    if (!TakeRepair(opening)) return;
    Log(FirebaseEvent::POPUP_CRASH_VIDEO);
    Close();
    DailyProgress::CountWatchedAd();
    FixCar();
}

// Opening 1 with repaired_ at 0 is accepted and stored; another tap or reward for opening 1 then
// finds them equal and gets false. Init counts up before any claim, so the starting 0 blocks
// nothing.
bool UICrash::TakeRepair(int opening) {
    if (repaired_ == opening) return false;
    repaired_ = opening;
    return true;
}

void UICrash::ClickX() {
    Close();
    Log(FirebaseEvent::POPUP_CRASH_X);
}

void UICrash::Close() {
    if (UIAnim* panel = gameObject().GetComponent<UIAnim>())
        panel->Hide();
    else
        gameObject().SetActive(false);
}

void UICrash::FixCar() {
    const int repair = static_cast<int>(AchievementType::RepairCar);
    PlayerPreb::SetDailyAchievement(repair, PlayerPreb::GetDailyAchievement(repair) + 1);
    if (engine::CarController* player = engine::CarSceneManager::PlayerVehicle())
        if (CarHP* health = player->gameObject().GetComponent<CarHP>()) health->hp = 100;
    GameManager* city = GameManager::Instance.get();
    if (city) {
        // While this flag is set, the HUD's respawn button opens the popup instead of turning the
        // car.
        city->isCarBreak = false;
        city->TurnCar(false);
    }
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) {
        if (hud->uiCopChase) hud->uiCopChase->Done(UIFeeling::LowHP);
        if (hud->uICarHeal) hud->uICarHeal->EndEffect();
    }
}
