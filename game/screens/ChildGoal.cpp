/*
 * Fills a row from a goal and the progress stored for it, then takes the row through its claim or
 * sends the player off to work on the goal. Init resets the row and hands progress and target to
 * SetChild, which picks the claimed, claimable or unfinished look. Click_Claim relies on that
 * look, because the claim picture is part of its test, and it writes -1 over the stored progress,
 * the value SetChild treats as claimed. The tweens run on unscaled time, so they also move while
 * game time is stopped.
 */
#include "game/screens/ChildGoal.h"

#include <utility>

#include "framework/GameStateManager.h"
#include "framework/services/FirebaseManager.h"
#include "game/city/SoundControl.h"
#include "game/city/UISuggestCursor.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIDailyGoals.h"
#include "game/screens/UIDailyHunt.h"
#include "game/screens/UIGaraManager.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"

namespace {

// What a row shows for one kind of goal. The icon is a pointer to a member, so ShownOf can choose
// it without a live UIDailyHunt and Init reads the picture from the instance. A null name means
// there is nothing to show.
struct Shown {
    const char* name = nullptr;
    engine::SpriteRef UIDailyHunt::*icon = nullptr;
    const char* value = "";
};

// A mission goal is told apart by its missionType, the others by goalType alone. A mission type
// without a case gives an empty Shown, on which Init stops early.
Shown ShownOf(const Goal& goal) {
    switch (goal.goalType) {
        case GoalType::UpgradeCar:
            return {"Upgrade Car ", &UIDailyHunt::upgradeCar, "upgrade_car"};
        case GoalType::UseNitro:
            return {"Use Nitro ", &UIDailyHunt::useNitro, "use_nitro"};
        case GoalType::CustomizeCar:
            return {"Customize Car ", &UIDailyHunt::customCar, "custom_car"};
        case GoalType::UnlockCar:
            return {"Unlock Car ", &UIDailyHunt::unlockCar, "unlock_car"};
        case GoalType::AirTime:
            return {"Air Time ", &UIDailyHunt::airTime, "air_time"};
        case GoalType::PassKM:
            return {"Pass Km ", &UIDailyHunt::passKm, "km"};
        case GoalType::WatchAds:
            return {"Watch Reward Video ", &UIDailyHunt::watchAds, "ads"};
        case GoalType::PlayMission:
            switch (goal.missionType) {
                case MissionType::RopeBank:
                    return {"Finish Robber ", &UIDailyHunt::robber, "ropebank_mission"};
                case MissionType::Shipper:
                    return {"Finish Taxi ", &UIDailyHunt::shipper, "ship_mission"};
                case MissionType::Rada:
                    return {"Finish Timetrial ", &UIDailyHunt::rada, "rada_mission"};
                case MissionType::MegaRamp:
                    return {"Finish Megaramp ", &UIDailyHunt::ramp, "megaramp_mission"};
                case MissionType::ZigZag:
                    return {"Finish ZigZag ", &UIDailyHunt::zigzag, "zigzac_mission"};
                default:
                    return {};
            }
    }
    return {};
}

void Show(const engine::Handle<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void HideHunt() {
    if (UIInstance* ui = UIInstance::Instance.get()) ui->uIDailyHunt.Hide();
}

// The index goes straight into suggestCursor, so it must be a valid position there; Click_Go uses
// 0 to 3.
void StartCursor(int index) {
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->suggestCursor[index]) ui->suggestCursor[index]->Init();
}

void ShowGarage() {
    if (UIInstance* ui = UIInstance::Instance.get()) ScreenPanel::Show(ui->uiGara.get());
}

// Play is called even when there is no loading screen to load the city.
void ToCity() {
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->uiLoading) ui->uiLoading->LoadScence("BigCity");
    GameStateManager::Play();
}

// The flash of a claimed row: the layer in, a small bounce, the layer out; on unscaled time.
void Flash(engine::Component& row, const engine::Handle<engine::Image>& layer) {
    // The callbacks below run after this function has returned, when the row or its image may be
    // gone, so they hold handles and test them instead of keeping the references.
    engine::Handle<engine::GameObject> self(&row.gameObject());
    engine::Handle<engine::Image> flash = layer;
    auto bounce = [self, flash] {
        if (!self) return;
        engine::Tweens::Scale(self->transform(), 1.05f, 0.1f)->SetUnscaled().OnComplete([self, flash] {
            if (flash) engine::Tweens::Fade(*flash, 0, 0.1f)->SetUnscaled();
            if (self) engine::Tweens::Scale(self->transform(), 1.0f, 0.1f)->SetUnscaled();
        });
    };
    // The bounce waits for the layer to fade in; without a layer it starts at once.
    if (flash)
        engine::Tweens::Fade(*flash, 1, 0.2f)->SetUnscaled().OnComplete(bounce);
    else
        bounce();
}

}  // namespace

// The test on goalType must match the one in Click_Claim, or the -1 written there would land in a
// record that is not read for this goal.
float ChildGoal::Progress(const Goal& goal) {
    if (goal.goalType == GoalType::PlayMission)
        return static_cast<float>(PlayerPreb::GetGoalMission(EnumNumber(goal.missionType)));
    return PlayerPreb::GetDailyGoal(EnumNumber(goal.goalType));
}

void ChildGoal::OnDisable() {
    // SetChild tweens the bar, and Flash tweens the layer and the row's scale, hence three
    // targets.
    if (fill) engine::Tweens::Kill(fill.get());
    if (layer) engine::Tweens::Kill(layer.get());
    engine::Tweens::Kill(&transform());
}

void ChildGoal::Init(Goal g) {
    goal = std::move(g);
    Show(gem, goal.gift.rewardType == RewardType::Gem);
    Show(coin, goal.gift.rewardType == RewardType::Coin);
    // From here to the reward text, this undoes what Claimed did, so a row that showed a claimed
    // goal can take another one. SetChild brings back the claim button.
    Show(tick, false);
    if (txtName) txtName->SetColor(engine::Color::white());
    Show(backFill, true);
    isClaimed = false;
    if (txtScore) {
        txtScore->gameObject().SetActive(true);
        txtScore->SetText("{0}", goal.gift.reward);
    }
    const Shown shown = ShownOf(goal);
    // Stops before any progress is read; the name text, icon and bar keep what they had.
    if (!shown.name) return;
    // Distance counts over the whole career: the goal compares the lifetime distance with its target,
    // unless it was claimed this period.
    if (goal.goalType == GoalType::PassKM && UserDataManager::Instance)
        PlayerPreb::SetDailyGoal(EnumNumber(GoalType::PassKM), UserDataManager::Instance->userData().km);
    UIInstance* ui = UIInstance::Instance.get();
    // ShownOf sets an icon wherever it sets a name, so the name check above also covers this
    // pointer.
    if (avatar && ui && ui->uIDailyHunt) avatar->SetSprite((*ui->uIDailyHunt).*shown.icon);
    SetChild(Progress(goal), goal.condition, shown.name);
    // Kept for the analytics event that Click_Claim sends.
    value = shown.value;
}

void ChildGoal::SetChild(float progress, float score, std::string name) {
    // Caps the number at the target: progress 7 of 5 is shown as 5.
    const float shownValue = progress >= score ? score : progress;
    // Two decimals only while a measured goal is unfinished: 1.5 of 3 reads 1.50/3, but once the
    // target is reached both numbers are plain.
    const bool decimals =
        (goal.goalType == GoalType::AirTime || goal.goalType == GoalType::PassKM) && progress < score;
    if (txtName) txtName->SetText(std::move(name));
    if (txtProgress) txtProgress->SetText(decimals ? "{0:0.00}/{1}" : "{0}/{1}", shownValue, score);
    // The text set above holds -1 here, so it is replaced by a full count. The return keeps the
    // code below from showing the claim button that Claimed hides.
    if (progress == -1) {
        if (txtProgress) txtProgress->SetText("{0}/{1}", score, score);
        Claimed();
        return;
    }
    if (btnClaim) btnClaim->gameObject().SetActive(true);
    // A target of zero or less counts as complete, which also avoids dividing by zero.
    const float ratio = score > 0 ? progress / score : 1.0f;
    if (fill) engine::Tweens::SliderValue(*fill, ratio, 0.5f)->SetEase(engine::Ease::Linear).SetUnscaled();
    if (ratio >= 1) {
        // IsClaimable compares the button's picture with this one, so a different picture here
        // would block the claim.
        if (btnClaim) btnClaim->SetSprite(claim);
        Show(get, true);
        Show(btnGo, false);
    } else {
        if (btnClaim) btnClaim->SetSprite(offClaim);
        Show(get, false);
        // The state is read once, at this call; a later change of state does not update the button
        // until the row is filled again.
        Show(btnGo, GameStateManager::CurrentState() != GameState::Play);
    }
}

// Reached from a fresh claim and also from SetChild for a stored -1, so the flash plays when an
// already claimed row is filled too.
void ChildGoal::Claimed() {
    isClaimed = true;
    Flash(*this, layer);
    if (btnClaim) btnClaim->gameObject().SetActive(false);
    Show(btnGo, false);
    Show(get, false);
    Show(backFill, false);
    Show(coin, false);
    Show(gem, false);
    if (txtScore) txtScore->gameObject().SetActive(false);
    Show(tick, true);
    if (txtName) txtName->SetColor(engine::Color(1, 1, 0, 1));
}

// The look alone is not enough: progress is read from the store again at the press, and a stored
// -1 fails against any target of zero or more.
bool ChildGoal::IsClaimable() const {
    if (isClaimed || !btnClaim || !btnClaim->gameObject().activeSelf()) return false;
    return btnClaim->sprite() == claim && Progress(goal) >= goal.condition;
}

void ChildGoal::Click_Claim() {
    // A second tap while the claim plays, or a tap on an unfinished goal, pays nothing.
    if (!IsClaimable()) return;
    // Set before anything is paid, so a further call is refused by IsClaimable from this point on.
    isClaimed = true;
    if (goal.goalType == GoalType::PlayMission)
        PlayerPreb::SetGoalMission(EnumNumber(goal.missionType), -1);
    else
        PlayerPreb::SetDailyGoal(EnumNumber(goal.goalType), -1);
    if (UserDataManager* data = UserDataManager::Instance.get()) {
        if (goal.gift.rewardType == RewardType::Gem) {
            data->SetUserGem(goal.gift.reward);
            FirebaseLog::LogEarnVirtualCurrency(goal.gift.reward, "daily_goal_diamond");
        } else if (goal.gift.rewardType == RewardType::Coin) {
            data->SetUserCoin(goal.gift.reward);
            FirebaseLog::LogEarnVirtualCurrency(goal.gift.reward, "daily_goal_coin");
        }
    }
    if (SoundControl::Instance) SoundControl::Instance->PlayShot(SoundControl::Instance->claim);
    // The parameter name carries the number from DaiLyGoals: with 2 and a nitro goal, the event
    // holds goal_combo_2 with the value use_nitro.
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(
        "x_daily_goal", {{"goal_combo_" + std::to_string(PlayerPreb::DaiLyGoals()), value}});
    UIInstance* ui = UIInstance::Instance.get();
    UIDailyGoals* goals = ui && ui->uIDailyHunt ? ui->uIDailyHunt->uIDailyGoals.get() : nullptr;
    // Both checks come after the -1 is stored, so whatever they read about this goal already has
    // it claimed.
    if (goals) {
        goals->CheckDoneAll();
        goals->CheckMainReward();
    }
    Claimed();
}

// Each case prepares its destination, and the daily hunt is hidden at the end whichever case ran.
void ChildGoal::Click_Go() {
    UIInstance* ui = UIInstance::Instance.get();
    switch (goal.goalType) {
        case GoalType::UpgradeCar:
            ShowGarage();
            StartCursor(0);
            break;
        case GoalType::CustomizeCar:
            ShowGarage();
            StartCursor(2);
            break;
        case GoalType::WatchAds:
            ShowGarage();
            StartCursor(3);
            break;
        case GoalType::UnlockCar:
            if (ui && ui->uiGara) ui->uiGara->ShowOtherCar();
            StartCursor(1);
            break;
        case GoalType::UseNitro:
            // Set before the city is loaded, so that the flag is already there when the city
            // starts; missionSuggest below follows the same order.
            if (ui) ui->nitroCursor = true;
            ToCity();
            break;
        case GoalType::AirTime:
            ToCity();
            break;
        case GoalType::PlayMission:
            if (ui) ui->missionSuggest = EnumNumber(goal.missionType);
            ToCity();
            break;
        // Distance has no single place to lead to, so the press only hides the daily hunt.
        case GoalType::PassKM:
            break;
    }
    HideHunt();
}
