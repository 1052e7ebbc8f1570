/*
 * Offers the player a random challenge after some time on the HUD and reloads the city with it
 * unless the player declines. CountTimeShow leads to ShowMission, which starts CountTimeOn; that
 * ends in PlayMission, unless ClickAccept gets there first or ClickGiveUp closes the popup. Both
 * countdowns share timeToShow, so the acceptance asks the HUD to stop the offer timer before it
 * sets the count. missionOn holds the acceptance routine and is empty when none runs.
 */
#include "game/city/MissionCall.h"

#include "ads/AdsManager.h"
#include "framework/services/FirebaseManager.h"
#include "framework/ui/UIAnim.h"
#include "game/city/CarComponent.h"
#include "game/city/GameManager.h"
#include "game/city/MissionManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/app/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichTextLabel.h"

namespace {

using Korvath::Base::Firebase::FirebaseManager;

void LogOffer(const char* name, MissionType type) {
    FirebaseManager::Instance()->LogEvent(
        name, {{FirebaseEvent::PARAM_MISSION, MissionManager::AnalyticsValue(type)}});
}

}  // namespace

// Without a city the car counts as whole.
bool MissionCall::CarBroken() {
    GameManager* city = GameManager::Instance.get();
    return city && city->isCarBreak;
}

engine::Routine MissionCall::CountTimeShow() {
    timeToShow = PlayerPreb::TimeToShowPopUpMission();
    while (timeToShow > 0) {
        co_await oneSecond;
        UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
        // A second with the HUD hidden does not count: a timer of 3 with the HUD hidden for two
        // seconds takes about five.
        if (hud && hud->gameUi && hud->gameUi->gameObject().activeInHierarchy()) --timeToShow;
    }
    // The number is cast straight to MissionType, so renumbering that enum changes which
    // challenges can come up.
    ShowMission(static_cast<MissionType>(engine::Random::Shared().Range(2, 6)));
}

void MissionCall::ShowMission(MissionType type) {
    if (CarBroken()) return;
    missionType = type;
    if (UIInstance* root = UIInstance::Instance.get(); root && root->missionSuggest >= 0) {
        // A pending suggestion gives way to this offer: -1 clears it, and the path drawn for the
        // car is stopped.
        root->missionSuggest = -1;
        UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
        if (hud && hud->carComponent) hud->carComponent->StopPath();
    }
    const std::string title = MissionManager::Title(type);
    if (!title.empty() && txtChallenge) txtChallenge->SetText("Do you want to take " + title);
    LogOffer(FirebaseEvent::POPUP_MISSION_SHOW, type);
    // A second offer while one counts replaces it: two countdowns would both accept and load twice.
    StopAcceptance();
    if (gameObject().activeInHierarchy()) missionOn = StartCoroutine(CountTimeOn());
}

engine::Routine MissionCall::CountTimeOn() {
    if (main) main->Show();
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) hud->StopCountDownShowCall();
    if (bg) bg->SetActive(true);
    // At 0.3 a second of game time lasts over three real seconds, so the waits below use real
    // time.
    engine::Time::SetTimeScale(kSlowTimeScale);
    timeToShow = kAcceptSeconds;
    co_await engine::WaitForSecondsRealtime{kAcceptDelay};
    while (timeToShow > 0) {
        co_await oneSecondRealtime;
        --timeToShow;
        // The count drops before it is written, so the first number set is 4. With the half-second
        // delay, acceptance comes after about 5.5 real seconds.
        if (txtTime) txtTime->SetText("{0}", timeToShow);
    }
    // Cleared first because PlayMission calls StopAcceptance, which would otherwise stop the very
    // routine that is running here.
    missionOn = {};
    if (CarBroken()) {
        // The challenge cannot start with a broken car: nothing was accepted.
        ClosePopup();
        co_return;
    }
    LogOffer(FirebaseEvent::POPUP_MISSION_AUTOACCEPT, missionType);
    PlayMission();
}

void MissionCall::ClickAccept() {
    // PlayMission would simply return with a broken car and leave the popup up and the game
    // slowed, so the popup is closed here.
    if (CarBroken()) {
        StopAcceptance();
        ClosePopup();
        return;
    }
    LogOffer(FirebaseEvent::POPUP_MISSION_ACCEPT, missionType);
    PlayMission();
}

void MissionCall::PlayMission() {
    if (CarBroken()) return;
    // Stops the countdown so that it cannot accept a second time while the city loads.
    StopAcceptance();
    UIInstance* root = UIInstance::Instance.get();
    // A type outside the challenge range leaves currentMission as it was, though the city is still
    // reloaded.
    if (root && missionType >= MissionType::RopeBank && missionType <= MissionType::ZigZag)
        root->currentMission = missionType;
    if (root && root->uiLoading) root->uiLoading->LoadScence("BigCity");
    // The time scale is global and has to be put back by hand.
    engine::Time::SetTimeScale(1);
    if (bg) bg->SetActive(false);
}

void MissionCall::ClickGiveUp() {
    LogOffer(FirebaseEvent::POPUP_MISSION_GIVEUP, missionType);
    StopAcceptance();
    if (PlayerPreb::ShowInterUiMissionGiveUp())
        Korvath::Base::Ads::AdsManager::Instance()->ShowInterstitial(
            Korvath::Base::Ads::AdsType::Interstitial, Korvath::Base::Ads::PlacementOrder::One,
            "GIVE_UP_MISSION");
    // The popup goes down before the timer restarts: a timer of 0 offers again at once, and that offer's
    // popup must stay up.
    ClosePopup();
    if (!CarBroken())
        if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) hud->StartCountDownShowCall();
}

void MissionCall::StopAcceptance() {
    if (missionOn) StopCoroutine(missionOn);
    missionOn = {};
}

void MissionCall::ClosePopup() {
    engine::Time::SetTimeScale(1);
    if (bg) bg->SetActive(false);
    if (main) main->Hide();
}
