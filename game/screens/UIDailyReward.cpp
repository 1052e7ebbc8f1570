/*
 * Pays the login reward of the stored day and sends the player on. Both buttons take the same
 * path: check the claim, find the cell, pay it, record it, leave. The stored claim date blocks a
 * second payment across showings, and claimed_ blocks one within a showing.
 */
#include "game/screens/UIDailyReward.h"

#include <string>

#include "game/data/DailyProgress.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/DailyRewardChild.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/UIChooseCar.h"
#include "game/screens/UIGaraManager.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Log.h"

void UIDailyReward::OnEnable() {
    claimed_ = false;
}

bool UIDailyReward::IsDue() {
    const std::optional<engine::DateTime> last = PlayerPreb::LastDailyClaim();
    // The start of today is compared with the full time of the claim: after a claim on Monday at
    // 09:00, Monday's midnight is not later, Tuesday's is. A clock set back makes nothing due.
    return !last || engine::LocalClock::Today() > *last;
}

DailyRewardChild* UIDailyReward::CurrentCell() const {
    const int day = PlayerPreb::DailyReward();
    // The stored day counts from 0, so a screen of seven cells accepts 0 to 6.
    if (day < 0 || day >= static_cast<int>(rewardChildrens.size()) || !rewardChildrens[day]) {
        engine::Log::Warning("UIDailyReward: \"DailyReward\" holds " + std::to_string(day) +
                             ", and this screen has " + std::to_string(rewardChildrens.size()) +
                             " days; nothing is claimed");
        return nullptr;
    }
    return rewardChildrens[day].get();
}

bool UIDailyReward::CanClaim() const {
    return !claimed_ && IsDue();
}

void UIDailyReward::RecordClaim() {
    claimed_ = true;
    PlayerPreb::SetLastDailyClaim(engine::LocalClock::Now());
    PlayerPreb::SetShowDaily(1);
}

void UIDailyReward::ClickClaim() {
    if (!CanClaim()) return;
    DailyRewardChild* cell = CurrentCell();
    if (!cell) return;
    // Set before the cell pays, so a claim arriving during the payment is already refused.
    claimed_ = true;
    cell->Reward();
    RecordClaim();
    NextMove();
}

void UIDailyReward::ClickAds() {
    // The cell is checked before the ad starts, so no ad is watched for a day that has no cell.
    // The callback looks it up again, since the stored day may have changed by then.
    if (!CanClaim() || !CurrentCell()) return;
    engine::Handle<UIDailyReward> self(this);
    RewardedOffer::Run(kAdLabel, [self] {
        // The ad may end after a plain claim, or after another tap's ad: the day is paid only once.
        if (!self || !self->CanClaim()) return;
        DailyRewardChild* cell = self->CurrentCell();
        if (!cell) return;
        self->claimed_ = true;
        cell->RewardX2();
        self->RecordClaim();
        DailyProgress::CountWatchedAd();
        self->NextMove();
    });
}

void UIDailyReward::NextMove() {
    ScreenPanel::Hide(this);
    UIInstance* ui = UIInstance::Instance.get();
    if (!ui) return;
    if (PlayerPreb::FirstTimeTryCar() != 0)
        ScreenPanel::Show(ui->uiGara.get());
    else
        ScreenPanel::Show(ui->uIChooseCar.get());
}
