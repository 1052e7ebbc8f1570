/*
 * Shows the result of a lost mission and takes the player out of it. Init quiets the city, works
 * out the payout, opens the panel and records the loss; the reward rows start once the panel is
 * shown. Restart, next and claim then share the leaving_ flag, so the first accepted press decides
 * the way out, and each goes through Leave before loading a scene. The mission kind is read from
 * UIInstance and stays set until the claim clears it.
 */
#include "game/screens/UIFail.h"

#include "ads/AdsManager.h"
#include "framework/services/FirebaseManager.h"
#include "game/city/CarHP.h"
#include "game/city/GameManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/ChildWin.h"
#include "game/screens/UIWinNew.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace {
using namespace Korvath::Base::Ads;

MissionType CurrentMission() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->currentMission : MissionType::None;
}
void LoadScence(const char* scene) {
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->uiLoading) root->uiLoading->LoadScence(scene);
}
// The type and order must match those given to ShowMrec in Init, or the banner would stay up.
void HideMrec() {
    AdsManager::Instance()->HideMrec(AdsType::Mrec, PlacementOrder::One);
}
}  // namespace

// An empty text marks a mission without a title; Init relies on that to decide whether the HUD is
// hidden.
std::string UIFail::ModeText(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return "Rope Bank";
        case MissionType::Shipper:
            return "Taxi";
        case MissionType::Rada:
            return "Time Trial";
        case MissionType::MegaRamp:
            return "Mega Ramp";
        case MissionType::ZigZag:
            return "Zig Zag";
        default:
            return "";
    }
}

// An empty name means the loss is not logged, and Init then sets neither the reward nor the title.
// A new mission kind needs a case here and in ModeText.
std::string UIFail::FailEvent(MissionType type) {
    switch (type) {
        case MissionType::RopeBank:
            return FirebaseEvent::LEVEL_ROPEBANK_FAIL;
        case MissionType::Shipper:
            return FirebaseEvent::LEVEL_SHIP_FAIL;
        case MissionType::Rada:
            return FirebaseEvent::LEVEL_RADA_FAIL;
        case MissionType::MegaRamp:
            return FirebaseEvent::LEVEL_MEGARAMP_FAIL;
        case MissionType::ZigZag:
            return FirebaseEvent::LEVEL_ZIGZAG_FAIL;
        default:
            return "";
    }
}

std::string UIFail::ReasonValue(LoseReason reason) {
    switch (reason) {
        case LoseReason::DeadZone:
            return FirebaseEvent::VALUE_DEAD_ZONE;
        case LoseReason::CarBroke:
            return FirebaseEvent::VALUE_CAR_BROKE_MISSION;
        // Any reason without a case of its own is reported as a time-out.
        default:
            return FirebaseEvent::VALUE_TIME_OUT;
    }
}

void UIFail::Init(LoseReason reason) {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (!hud) return;
    UIInstance* root = UIInstance::Instance.get();
    if (root) {
        // A win already on screen stands: a loss arriving after it is ignored, as is a second loss
        // while this panel is open. Both tests come before any state is touched.
        if (root->uiWin && root->uiWin->gameObject().activeSelf()) return;
    }
    if (gameObject().activeSelf()) return;
    loseReason = reason;
    // Cleared per opening, because the last press of an earlier showing left it set and would
    // block all three buttons.
    leaving_ = false;
    ++opened;

    if (claim) claim->SetActive(false);
    if (btnRestart) btnRestart->gameObject().SetActive(false);
    GameManager* city = GameManager::Instance.get();
    if (city && city->trafficComponent) city->trafficComponent->gameObject().SetActive(false);
    if (root) root->stopBreakCar = true;
    AdsManager::Instance()->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::CenterLeft, {0, 0},
                                     "UIFail");

    const MissionType mission = CurrentMission();
    // Every result stops the running challenge's clock, so it cannot end the challenge a second time.
    if (MissionManager* running = MissionManager::Running()) running->EndCountTime();
    // The mega ramp has its own way of hiding the HUD. Other titled missions use the general one,
    // and a mission without a title leaves the HUD as it is.
    if (mission == MissionType::MegaRamp)
        hud->OffGameUIWitthoutMiMap();
    else if (!ModeText(mission).empty())
        hud->OffGameUI();
    if (mission == MissionType::RopeBank && city && city->missionBankManager)
        city->missionBankManager->StopAICar();
    const std::string event = FailEvent(mission);
    if (!event.empty()) {
        reward = kReward;
        if (txtMode) txtMode->SetText(ModeText(mission));
    }

    // The rows wait for the end of the show animation, and the panel may be gone by then, so the
    // callback holds a handle.
    engine::Handle<UIFail> self(this);
    if (UIAnim* panel = ScreenPanel::Of(this)) {
        panel->Show({}, [self] {
            if (self) self->InitDes();
        });
    } else {
        // The object must be active before InitDes, which starts nothing on an inactive one.
        gameObject().SetActive(true);
        InitDes();
    }

    // A lost mission still adds one to its goal counter and to the FinishMission achievement.
    const int type = EnumNumber(mission);
    const int finished = EnumNumber(AchievementType::FinishMission);
    PlayerPreb::SetGoalMission(type, PlayerPreb::GetGoalMission(type) + 1);
    PlayerPreb::SetDailyAchievement(finished, PlayerPreb::GetDailyAchievement(finished) + 1);

    if (btnRestart) {
        btnRestart->gameObject().SetActive(true);
        engine::Handle<engine::GameObject> controls = claim;
        // The end of this three-second scale is what brings in the claim controls, so restart is
        // offered alone at first. Without a restart button they appear at once.
        engine::Tweens::Scale(btnRestart->transform(), 1.0f, 3)->OnComplete([controls] {
            if (controls) controls->SetActive(true);
        });
    } else if (claim) {
        claim->SetActive(true);
    }

    UserDataManager* data = UserDataManager::Instance.get();
    if (!event.empty() && data)
        Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(
            event, {{FirebaseEvent::PARAM_LEVEL, std::to_string(data->GetMissionLevel(mission))},
                    {FirebaseEvent::PARAM_REASON, ReasonValue(reason)}});
    // Ten per cent of the full hundreds only, as the division drops the rest: a reward of 250
    // gives 2 * 10 = 20 and a total of 270.
    bonus = (reward / 100) * 10;
    if (txtTotalReward) txtTotalReward->SetText("{0}", reward + bonus);
}

void UIFail::InitDes() {
    // A coroutine needs an active object, and a parent may be off even when the panel itself is
    // on; the rows are then skipped.
    if (gameObject().activeInHierarchy()) StartCoroutine(ChildWin::PlayRows(childWins, false));
}

void UIFail::Leave() {
    HideMrec();
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Hide();
    else
        gameObject().SetActive(false);
}

// Replays the same mission: neither its level nor the current mission changes. In the bank mission
// the player's car gets its health back before the city loads.
void UIFail::ClickRestart() {
    if (leaving_) return;
    leaving_ = true;
    if (CurrentMission() == MissionType::RopeBank)
        if (engine::CarController* car = engine::CarSceneManager::PlayerVehicle())
            if (CarHP* health = car->gameObject().GetComponent<CarHP>()) health->hp = 100;
    Leave();
    LoadScence("BigCity");
}

void UIFail::ClickNext() {
    if (leaving_) return;
    // Refused while the car is broken. The test comes before leaving_ is set, so a later press can
    // still work.
    if (GameManager* city = GameManager::Instance.get(); city && city->isCarBreak) return;
    leaving_ = true;
    const MissionType mission = CurrentMission();
    // Moving on raises the level by one although the mission was lost, and pays no coins.
    if (UserDataManager* data = UserDataManager::Instance.get())
        data->SetMissionLevel(mission, data->GetMissionLevel(mission) + 1);
    Leave();
    LoadScence("BigCity");
    engine::Time::SetTimeScale(1);
}

void UIFail::ClickClaim() {
    if (leaving_) return;
    leaving_ = true;
    // The same sum that Init wrote on the label, so the player gets what was shown.
    const int amount = reward + bonus;
    if (UserDataManager* data = UserDataManager::Instance.get()) data->SetUserCoin(amount);
    FirebaseLog::LogEarnVirtualCurrency(amount, FirebaseEvent::VALUE_FAIL_COIN);
    // With the mission cleared, the next scene starts without one, unlike after restart or next.
    if (UIInstance* root = UIInstance::Instance.get()) root->currentMission = MissionType::None;
    Leave();
    // A stored value of 0 leads to the garage, any other back to the city.
    LoadScence(PlayerPreb::FirstTimeTryCar() != 0 ? "BigCity" : "Garage");
}

// Runs however the panel goes off, by a button or by Close, so the next drive counts both values
// from zero.
void UIFail::OnDisable() {
    if (UIInstance* root = UIInstance::Instance.get()) {
        root->obtacle = 0;
        root->airTime = 0;
    }
}

// Puts the panel away at once, with no animation, payout or scene change.
void UIFail::Close() {
    opened = 0;
    // The panel must read as hidden, or the next opening's show would be refused.
    if (UIAnim* panel = ScreenPanel::Of(this)) panel->SetStatus(UIAnimStatus::IsHide);
    gameObject().SetActive(false);
}
