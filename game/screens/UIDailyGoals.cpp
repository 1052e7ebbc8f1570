#include "game/screens/UIDailyGoals.h"

#include <algorithm>
#include <cmath>

#include "framework/services/FirebaseManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/ChildGoal.h"
#include "game/screens/UIDailyHunt.h"
#include "game/ui/UIInstance.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"

namespace {

// The stamp of an owned gift car: in at twice its size, settling with a back-out ease.
void Stamp(const engine::Handle<engine::GameObject>& claimed) {
    if (!claimed) return;
    claimed->transform().SetLocalScale(engine::Vector3(2, 2, 2));
    claimed->SetActive(true);
    engine::Tweens::Scale(claimed->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack).SetUnscaled();
}

}  // namespace

void UIDailyGoals::Init() {
    CheckTime();
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent("x_daily_goal", {{"open", 1}});
    SetData();
}

void UIDailyGoals::CheckTime() {
    const engine::DateTime now = engine::LocalClock::Now();
    // The time left as the stored stamp gives it: a stamp written just now holds whole seconds, so a new
    // period's label starts just under its full length, as the stamp will read at every later opening.
    auto left = [&now] {
        const std::optional<engine::DateTime> start = PlayerPreb::TimeDailyGoal();
        return start ? start->AddSeconds(kPeriodHours * 3600).SecondsSince(now) : kPeriodHours * 3600.0;
    };
    if (!PlayerPreb::TimeDailyGoal()) {
        // No readable stamp (the boot stamps the first period; the stamp's reader reports a bad one): the
        // period starts now, keeping this period's counts and claims and the current set.
        PlayerPreb::SetTimeDailyGoal(now);
        PlayerPreb::SetStartCountTimeDailyGoal(1);
    } else if (left() <= 0) {
        PlayerPreb::SetTimeDailyGoal(now);
        PlayerPreb::SetStartCountTimeDailyGoal(1);
        PlayerPreb::ResetDailyGoal();
        const int set = PlayerPreb::DaiLyGoals();
        PlayerPreb::SetDaiLyGoals(set >= kSets - 1 || set < 0 ? 0 : set + 1);
        SetData();
    }
    const int minutes = static_cast<int>(std::floor(left() / 60));
    if (txtTime) txtTime->SetText("{0}H {1}M", minutes / 60, minutes % 60);
}

void UIDailyGoals::SetData() {
    if (GameDataManager* data = GameDataManager::Instance.get()) {
        const auto& combos = data->DailyGoalData.goalCombos;
        const int set = PlayerPreb::DaiLyGoals();
        if (set >= 0 && set < static_cast<int>(combos.size())) {
            const auto& goals = combos[static_cast<std::size_t>(set)].goals;
            for (std::size_t i = 0; i < goals.size() && i < childGoals.size(); ++i)
                if (childGoals[i]) childGoals[i]->Init(goals[i]);
        }
    }
    UserDataManager* user = UserDataManager::Instance.get();
    if (user && user->IsItemUnlocked(ItemType::Car, kGiftCar)) {
        Stamp(claimed);
    } else {
        if (claimed) claimed->SetActive(false);
        CheckMainReward();
    }
    const int done = PlayerPreb::GoalComboDone();
    // A count stored past four by an older build shows as the full bar.
    const int step = std::min(done, kSetsForGift) + 1;
    if (fill) engine::Tweens::SliderValue(*fill, step / 5.0f, 0.5f)->SetUnscaled();
    if (txtnumber) txtnumber->SetText("{0}/5", step);
}

void UIDailyGoals::CheckMainReward() {
    if (PlayerPreb::GoalComboDone() < kSetsForGift || !btnClaim) return;
    if (auto* picture = btnClaim->gameObject().GetComponent<engine::Image>()) picture->SetSprite(onBtn);
    btnClaim->SetInteractable(true);
}

void UIDailyGoals::CheckDoneAll() {
    for (const auto& row : childGoals)
        if (row && !row->isClaimed) return;
    const int done = PlayerPreb::GoalComboDone();
    if (done == -1 || done >= kSetsForGift) return;
    PlayerPreb::SetGoalComboDone(done + 1);
}

void UIDailyGoals::Click_ClaimMainReward() {
    UserDataManager* user = UserDataManager::Instance.get();
    // The gift is paid once: only while four sets are finished and the car is not yet taken.
    if (!user || PlayerPreb::GoalComboDone() < kSetsForGift) return;
    if (btnClaim) btnClaim->SetInteractable(false);
    PlayerPreb::SetGoalComboDone(-1);
    user->UnlockItem(ItemType::Car, kGiftCar);
    Stamp(claimed);
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent("x_daily_goal_biggift", {{"Unlock_", 1}});
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->uIDailyHunt) ui->uIDailyHunt->isUnlockcar = true;
}
