/*
 * Fills the pause panel, slides its buttons in and handles its exits. Init sorts the unclaimed
 * achievements by the current distance record into reached and unreached lists, which the main
 * card, FillRows and NextMainAchievement then share. The card offers reached entries from the back
 * of their list and turns to the first unreached one when none is left. The three click handlers
 * all set the time scale back to 1, so that play or the next scene runs at normal speed.
 */
#include "game/screens/UIPause.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "game/city/GameManager.h"
#include "game/city/UICopChase.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UISpeedDetail.h"
#include "game/data/GameDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/screens/ChildAchievement.h"
#include "game/screens/MainAchievement.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace {
using namespace Korvath::Base::Ads;

void LoadScence(const char* scene) {
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->uiLoading) root->uiLoading->LoadScence(scene);
}
void SetMission(MissionType mission) {
    if (UIInstance* root = UIInstance::Instance.get()) root->currentMission = mission;
}
// Without a UI root this yields None, which Init treats as being outside a challenge.
MissionType CurrentMission() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->currentMission : MissionType::None;
}
// Sets the starting x of the slide; ShowEffect then moves the button to kButtonsInX and leaves its
// height alone.
void Place(const engine::Handle<engine::RectTransform>& button, float y) {
    if (button) button->SetAnchoredPosition({UIPause::kButtonsX, y});
}
// Both anchors go to the same point, so the button does not stretch with its parent and the
// positions set in Init are offsets from that corner.
void Corner(engine::RectTransform* button) {
    if (!button) return;
    button->SetAnchorMin({0, 1});
    button->SetAnchorMax({0, 1});
}
}  // namespace

float UIPause::DistanceRecord() {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    return hud && hud->uISpeedDetail ? hud->uISpeedDetail->disRecord : 0;
}

// A record of 3 toward 12 gives 0.25, and 15 toward 12 is held at 1. A distance of 0 or less
// counts as complete and avoids the division.
float UIPause::Progress(float record, int distance) {
    if (distance <= 0) return 1;
    return std::clamp(record / static_cast<float>(distance), 0.0f, 1.0f);
}

// Returns before anything is shown when the catalogue or the city HUD is absent, since the lists
// below are built from the catalogue.
void UIPause::Init() {
    if (!GameDataManager::Instance || !UIGamePlayManager::Instance) return;
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Show();
    else
        gameObject().SetActive(true);
    engine::RectTransform* leave =
        btnLeaveMission ? btnLeaveMission->GetComponent<engine::RectTransform>() : nullptr;
    Corner(leave);
    Corner(btnSetting.get());
    Corner(btnGarage.get());
    Corner(btnContinue.get());
    const bool inChallenge = CurrentMission() != MissionType::None;
    // Outside a challenge the leave button is hidden and its place at the top stays empty; the
    // other three keep their fixed heights.
    if (btnLeaveMission) btnLeaveMission->SetActive(inChallenge);
    if (inChallenge && leave) leave->SetAnchoredPosition({kButtonsX, -54});
    Place(btnSetting, -192);
    Place(btnGarage, -329);
    Place(btnContinue, -467);

    // Init runs for each opening, so the lists are emptied first; otherwise entries would pile up
    // and claimed ones could come back.
    unlockAchievements.clear();
    lockAchievements.clear();
    const float record = DistanceRecord();
    const UserDataManager* data = UserDataManager::Instance.get();
    for (const AchievementData& entry : GameDataManager::Instance->achievementDatas.achievementData) {
        if (data && data->GetClaimAchievement(entry.id)) continue;
        // Reaching the distance exactly is enough: a record of 5 meets a price of 5, while 4.9
        // puts the entry among the locked ones.
        if (record >= static_cast<float>(entry.unlockPrice.unlockPrice))
            unlockAchievements.push_back(entry);
        else
            lockAchievements.push_back(entry);
    }
    FillRows();
    // The card takes the back of the reached list because NextMainAchievement removes from that
    // end.
    if (mainAchievement) {
        if (!unlockAchievements.empty())
            mainAchievement->Init(unlockAchievements.back());
        else if (!lockAchievements.empty())
            mainAchievement->Init2(lockAchievements.front());
        else
            // Nothing left to offer: a card kept from an earlier opening would claim a claimed one.
            mainAchievement->gameObject().SetActive(false);
    }
    ShowDetail();
    ShowEffect();
}

// With 5 rows and 3 locked entries, rows 0 to 2 are filled and the last two hidden; with 3 rows
// and 8 entries only the first 3 entries appear.
void UIPause::FillRows() {
    // Only as many rows as there are entries, and only as many entries as there are rows.
    const std::size_t filled = std::min(childAchievements.size(), lockAchievements.size());
    for (std::size_t i = 0; i < childAchievements.size(); ++i) {
        ChildAchievement* row = childAchievements[i].get();
        if (!row) continue;
        row->gameObject().SetActive(i < filled);
        if (i < filled) row->Init(lockAchievements[i]);
    }
}

// Counts the unlocked cars anew each time; without user data the label reads 0/0, and without a
// city the gold and challenge counts read 0.
void UIPause::ShowDetail() {
    const UserDataManager* data = UserDataManager::Instance.get();
    carCollection = 0;
    std::size_t cars = 0;
    if (data) {
        const auto& list = data->GetUserCarList();
        cars = list.size();
        carCollection = static_cast<int>(
            std::count_if(list.begin(), list.end(), [](const auto& car) { return car.isUnlocked; }));
    }
    const float record = DistanceRecord();
    if (txtDisProgress) txtDisProgress->SetText("DISTANCE PROGRESS: {0:0.00}KM", record);
    if (txtDistance) txtDistance->SetText("DISTANCE DRIVEN: {0:0.00}KM", record);
    if (txtCarCollection)
        txtCarCollection->SetText("CAR COLLECTION: {0}/{1}", carCollection, static_cast<int>(cars));
    const GameManager* city = GameManager::Instance.get();
    if (txtgoldCollect) txtgoldCollect->SetText("GOLD COLECTED: {0}/41", city ? city->coinCollected : 0);
    if (txtChallengesComplete)
        txtChallengesComplete->SetText("CHALLENGES COMPLETED: {0}/4", city ? city->missionCollected : 0);
}

void UIPause::ShowEffect() {
    auto slide = [](engine::RectTransform* button, float delay) {
        if (!button) return;
        // A slide left over from an earlier opening would pull the same button at the same time,
        // so it is ended first.
        engine::Tweens::Kill(button);
        // Runs on unscaled time, because a stopped game clock would hold the buttons at their
        // starting place. The delays stagger them: the last starts at 0.3 seconds and arrives at
        // 0.5.
        engine::Tweens::AnchorPosX(*button, kButtonsInX, 0.2f)
            ->SetEase(engine::Ease::OutQuad)
            .SetUnscaled()
            .SetDelay(delay);
    };
    slide(btnSetting.get(), 0);
    slide(btnGarage.get(), 0.1f);
    slide(btnLeaveMission ? btnLeaveMission->GetComponent<engine::RectTransform>() : nullptr, 0.2f);
    slide(btnContinue.get(), 0.3f);
}

void UIPause::ClickGara() {
    // The root outlives the city: the screen must not stay up over the garage.
    ScreenPanel::Hide(this);
    AdsManager::Instance()->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "BACK_TO_GARA");
    engine::Time::SetTimeScale(1);
    LoadScence("Garage");
    SetMission(MissionType::None);
}

void UIPause::ClickLeaveMission() {
    ScreenPanel::Hide(this);
    AdsManager::Instance()->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "BACK_TO_CITY");
    engine::Time::SetTimeScale(1);
    // With the mission cleared, CurrentMission gives None in the reloaded city and the next Init
    // hides the leave button.
    SetMission(MissionType::None);
    LoadScence("BigCity");
}

void UIPause::ClickContinue() {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (hud) hud->OnGameUI();
    // The chase panel is set up after OnGameUI, so that in this mission its state is the one
    // applied last.
    if (CurrentMission() == MissionType::RopeBank && hud && hud->uiCopChase)
        hud->uiCopChase->Init(UIFeeling::CopChase);
    engine::Time::SetTimeScale(1);
}

// Drops the entry the card was showing and offers the next. With A, B and C reached, the card goes
// from C to B to A, then to the first locked entry, and is hidden when there is none. The empty
// check matters because pop_back on an empty vector is undefined.
void UIPause::NextMainAchievement() {
    if (!unlockAchievements.empty()) unlockAchievements.pop_back();
    if (!mainAchievement) return;
    if (!unlockAchievements.empty()) {
        mainAchievement->Init(unlockAchievements.back());
        return;
    }
    if (!lockAchievements.empty())
        mainAchievement->Init2(lockAchievements.front());
    else
        mainAchievement->gameObject().SetActive(false);
    FillRows();
}
