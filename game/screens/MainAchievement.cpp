/*
 * Shows one distance achievement as a card and handles its claim. Init and Init2 differ only in
 * the reached flag they pass to Show, which draws the card and keeps a copy of the data; a later
 * click pays from that copy. The click checks the button, the claimed mark and the distance again
 * before anything is paid. Coins and gems are paid on the spot, while a car reward leads to the
 * garage scene.
 */
#include "game/screens/MainAchievement.h"

#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/AnimCollect.h"
#include "game/screens/UIPause.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/SetShown.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"

void MainAchievement::Init(const AchievementData& data) {
    Show(data, true);
}

void MainAchievement::Init2(const AchievementData& data) {
    Show(data, false);
}

void MainAchievement::Show(const AchievementData& data, bool reached) {
    gameObject().SetActive(true);
    // ClickClaimAchievement reads the active state of btnclaim, so this choice also decides
    // whether a click can pay.
    SetShown(btnclaim, reached);
    SetShown(btnclaimOff, !reached);
    achievement = data;
    const float record = UIPause::DistanceRecord();
    const int distance = data.unlockPrice.unlockPrice;
    if (fill) {
        if (engine::RectTransform* bar = fill->fillRect())
            if (auto* picture = bar->gameObject().GetComponent<engine::Image>())
                picture->SetSprite(reached ? yellow : green);
        // Stops a slide left from the previous card, which would otherwise pull the bar towards
        // its old value.
        engine::Tweens::Kill(fill.get());
        // A reached card fills the whole bar whatever the record says. The tween is unscaled so
        // that it also moves while the time scale is 0.
        engine::Tweens::SliderValue(*fill, reached ? 1.0f : UIPause::Progress(record, distance), 0.5f)
            ->SetUnscaled();
    }
    if (txtDis) txtDis->SetText("{0:1}/{1}KM", record, distance);
    switch (data.rewardType) {
        // Each reward kind sets all three pictures, because the same card is reused and may still
        // show the kind drawn before.
        case RewardType::Coin:
            SetShown(car, false);
            SetShown(coin, true);
            SetShown(diamon, false);
            if (txtCoin) txtCoin->SetText("{0}", data.value);
            break;
        case RewardType::Gem:
            SetShown(car, false);
            SetShown(coin, false);
            SetShown(diamon, true);
            if (txtGem) txtGem->SetText("{0}", data.value);
            break;
        case RewardType::Car:
            SetShown(car, true);
            SetShown(coin, false);
            SetShown(diamon, false);
            if (txtCar) txtCar->SetText(data.name);
            if (car) car->SetSprite(engine::MakeSprite(data.avatar, {256, 128}));
            if (tier) tier->SetSprite(engine::MakeSprite(data.tier, {64, 64}));
            break;
        default:
            break;
    }
    if (txtDes) txtDes->SetText("Travel {0}", distance);
}

void MainAchievement::ClickClaimAchievement() {
    UserDataManager* data = UserDataManager::Instance.get();
    UIInstance* root = UIInstance::Instance.get();
    // Only a reached card offers the claim, and an achievement pays once: a card left over from an
    // earlier claim pays nothing.
    if (!data || !btnclaim || !btnclaim->activeSelf()) return;
    if (data->GetClaimAchievement(achievement.id)) return;
    // Reaching the distance exactly is enough: for a distance of 10, a record of 10 passes and 9.9
    // does not.
    if (UIPause::DistanceRecord() < static_cast<float>(achievement.unlockPrice.unlockPrice)) return;
    UIPause* pause = root ? root->uIPause.get() : nullptr;
    // Show overwrites achievement when it draws another card, so the payment works from its own
    // copy.
    const AchievementData claimed = achievement;
    switch (claimed.rewardType) {
        case RewardType::Coin:
            if (animCollect) animCollect->Init(RewardType::Coin, claimed.value);
            data->SetUserCoin(claimed.value);
            FirebaseLog::LogEarnVirtualCurrency(claimed.value, FirebaseEvent::VALUE_KM_COIN);
            // Set before NextMainAchievement runs below, and it makes a second click on the same
            // card stop at the claimed check above.
            data->SetClaimAchievement(claimed.id, true);
            break;
        case RewardType::Gem:
            if (animCollect) animCollect->Init(RewardType::Gem, claimed.value);
            data->SetUserGem(claimed.value);
            FirebaseLog::LogEarnVirtualCurrency(claimed.value, FirebaseEvent::VALUE_KM_DIAMON);
            data->SetClaimAchievement(claimed.id, true);
            break;
        case RewardType::Car:
            // The garage's distance unlock grants the car and marks the achievement.
            engine::Time::SetTimeScale(1);
            if (root) {
                ScreenPanel::Hide(root->uIPause.get());
                // The garage's Race must lead to free roam, not back into the challenge left here.
                root->currentMission = MissionType::None;
                if (root->uiLoading) root->uiLoading->LoadScence("Garage");
            }
            // Only the car's id is stored here; this branch neither grants the car nor sets the
            // claimed mark.
            PlayerPreb::SetFirstCarShow(claimed.value);
            break;
        default:
            // Nothing was paid for other kinds, so the card does not move on.
            return;
    }
    if (pause) pause->NextMainAchievement();
}
