/*
 * Shows an achievement that grows by levels and pays it out one level at a time. Init reads the
 * stored level and progress, works out that level's target and reward and sets claimable_, without
 * which Click_Claim does nothing. A claim raises the stored level and runs Init again, so the row
 * moves on to the next target. The rows share the tab's canClaim counter: Init adds to it and a
 * claim takes one off.
 */
#include "game/screens/ChildDailyAchievements.h"

#include <string>
#include <utility>

#include "framework/services/FirebaseManager.h"
#include "game/city/SoundControl.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIDailyAchievements.h"
#include "game/screens/UIDailyHunt.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace {

// The texts of one kind: name is the row's title, param the key sent with the claim event.
struct Kind {
    const char* name;
    const char* param;
};

Kind KindOf(AchievementType type) {
    switch (type) {
        case AchievementType::UseNitro:
            return {"Use Nitro ", "use_nitro"};
        case AchievementType::UnlockCar:
            return {"Unlock Car ", "unlock_car"};
        case AchievementType::AirTime:
            return {"Air Time ", "air_time"};
        case AchievementType::FinishMission:
            return {"Finish Mission ", "mission"};
        case AchievementType::WatchAds:
            return {"Ads Watched ", "ads"};
        case AchievementType::UpgradeSpeed:
            return {"Upgrade Speed ", "update_speed"};
        case AchievementType::UpgradeHandling:
            return {"Upgrade Handling ", "update_handling"};
        case AchievementType::UpgradeAccel:
            return {"Upgrade Accel ", "update_accel"};
        case AchievementType::UpgradeNitro:
            return {"Upgrade Nitro ", "update_nitro"};
        case AchievementType::CrashObstacles:
            return {"Crash Obstacles ", "destroy_obstacles"};
        case AchievementType::CollectCoin:
            return {"Collection Coin ", "collection_coin"};
        case AchievementType::RepairCar:
            return {"Car Repaired ", "fix_car"};
    }
    // A type outside the list gets empty texts, so the caller needs no null test.
    return {"", ""};
}

// Gives null when a link on the way to the tab is absent; callers then leave the claim counter
// alone.
UIDailyAchievements* Tab() {
    UIInstance* ui = UIInstance::Instance.get();
    return ui && ui->uIDailyHunt ? ui->uIDailyHunt->uIDailyAchievements.get() : nullptr;
}

}  // namespace

float ChildDailyAchievements::Target(const Achievement& a, int level) {
    const float c = a.condition;
    // UseNitro multiplies its condition, the others add a step per level. With a condition of 10,
    // level 3 asks for 40 with UseNitro, 13 with UnlockCar, 34 with AirTime, 25 with
    // CrashObstacles and 16 with the rest. Level 0 asks for the plain condition.
    switch (a.achievementType) {
        case AchievementType::UseNitro:
            return c * static_cast<float>(level + 1);
        case AchievementType::UnlockCar:
            return c + static_cast<float>(level);
        case AchievementType::AirTime:
            return c + 8.0f * static_cast<float>(level);
        case AchievementType::CrashObstacles:
            return c + 5.0f * static_cast<float>(level);
        default:
            return c + 2.0f * static_cast<float>(level);
    }
}

int ChildDailyAchievements::Reward(const Achievement& a, int level) {
    const int r = a.gift.reward;
    // With a base reward of 5, UnlockCar pays 11 at level 3. The other kinds pay 5 up to level 5
    // and 7 from level 6 on.
    if (a.achievementType == AchievementType::UnlockCar) return r + 2 * level;
    return level <= 5 ? r : r + 2;
}

void ChildDailyAchievements::OnDisable() {
    // The bar, the flash and the bounce run on separate targets, so each is stopped by itself.
    if (fill) engine::Tweens::Kill(fill.get());
    if (layer) engine::Tweens::Kill(layer.get());
    engine::Tweens::Kill(&transform());
}

void ChildDailyAchievements::Init(Achievement achievement) {
    currentAchievement = std::move(achievement);
    const int kind = EnumNumber(currentAchievement.achievementType);
    const int level = PlayerPreb::GetDailyAchievementLV(kind);
    if (txtlevel) txtlevel->SetText("LV." + std::to_string(level));
    if (txtReward) txtReward->SetText("{0}", Reward(currentAchievement, level));
    if (main && !currentAchievement.avatar.empty())
        main->SetSprite(engine::MakeSprite(currentAchievement.avatar, {128, 128}));
    const Kind k = KindOf(currentAchievement.achievementType);
    if (txtName) txtName->SetText(k.name);
    param = k.param;
    const float target = Target(currentAchievement, level);
    const float progress = PlayerPreb::GetDailyAchievement(kind);
    // A target of zero or less counts as reached, which also avoids dividing by it. Otherwise 6 of
    // 8 gives 0.75, and progress past the target gives more than 1.
    const float ratio = target > 0 ? progress / target : 1.0f;
    UIDailyAchievements* tab = Tab();
    claimable_ = false;
    // Level kMaxLevel can still be claimed; that claim stores kMaxLevel + 1, which puts the row in
    // its finished state.
    if (level <= kMaxLevel) {
        claimable_ = ratio >= 1;
        if (imgFill) imgFill->SetSprite(claimable_ ? green : red);
        if (btnClaim) btnClaim->SetSprite(claimable_ ? claimOn : claimOff);
        if (claimable_ && tab) ++tab->canClaim;
    } else {
        // Replaces the label set above, which would show a level past the last.
        if (txtlevel) txtlevel->SetText("LV." + std::to_string(kMaxLevel));
        if (btnClaim) btnClaim->SetSprite(claimOff);
        if (imgFill) imgFill->SetSprite(blue);
    }
    if (auto* button = btnClaim ? btnClaim->gameObject().GetComponent<engine::Selectable>() : nullptr)
        button->SetInteractable(claimable_);
    const bool oneDecimal = currentAchievement.achievementType == AchievementType::AirTime;
    // AirTime shows its progress to one decimal, as in 12.5/18.
    if (txtScore) txtScore->SetText(oneDecimal ? "{0:1}/{1}" : "{0}/{1}", progress, target);
    if (fill) engine::Tweens::SliderValue(*fill, ratio, 0.5f)->SetUnscaled();
    if (tab && level <= kMaxLevel) tab->ShowClaimNumber();
}

void ChildDailyAchievements::Click_Claim() {
    // Only a claimable level pays; the row is shown again at once, so a second tap meets the next level.
    if (!claimable_) return;
    // Only Init sets this again, from the next level's own ratio.
    claimable_ = false;
    const int kind = EnumNumber(currentAchievement.achievementType);
    // Read before the level goes up, since the event and the reward belong to the level being
    // claimed: with a base of 5, a claim at level 5 pays 5, not the 7 of level 6.
    const int level = PlayerPreb::GetDailyAchievementLV(kind);
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent("x_daily_achievement",
                                                                   {{param, std::to_string(level)}});
    // The tween callbacks run later, when the row may be gone, so they hold handles and test them.
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::Handle<engine::Image> flash = layer;
    auto bounce = [self] {
        if (!self) return;
        engine::Tweens::Scale(self->transform(), 1.05f, 0.1f)->SetUnscaled().OnComplete([self] {
            if (self) engine::Tweens::Scale(self->transform(), 1.0f, 0.1f)->SetUnscaled();
        });
    };
    // With a flash, the bounce waits until it is fully lit, 0.2 s in; without one it starts at
    // once.
    if (flash)
        engine::Tweens::Fade(*flash, 1, 0.2f)->SetUnscaled().OnComplete([flash, bounce] {
            bounce();
            if (flash) engine::Tweens::Fade(*flash, 0, 0.1f)->SetUnscaled().SetDelay(0.1f);
        });
    else
        bounce();
    const int gems = Reward(currentAchievement, level);
    if (SoundControl::Instance) SoundControl::Instance->PlayShot(SoundControl::Instance->claim);
    if (UserDataManager::Instance) UserDataManager::Instance->SetUserGem(gems);
    FirebaseLog::LogEarnVirtualCurrency(gems, "daily_achievement_diamond");
    // Must be stored before Init below, which reads it back for the next target. Progress is not
    // reset: a UseNitro condition of 10 claimed at 12 goes on as 12 of 20.
    PlayerPreb::SetDailyAchievementLV(kind, level + 1);
    UIDailyAchievements* tab = Tab();
    Init(currentAchievement);
    if (tab) {
        // Takes off the level just paid. Init has already added one if the next level can be
        // claimed too, so a count of 3 then stays 3, and otherwise drops to 2.
        --tab->canClaim;
        tab->ShowClaimNumber();
    }
}
