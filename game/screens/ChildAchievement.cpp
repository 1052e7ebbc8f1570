/*
 * Fills a pause-screen row from one achievement: the record kept by UIPause is set against the
 * distance to reach, for both the text and the bar, and the reward kind decides which icons show.
 */
#include "game/screens/ChildAchievement.h"

#include "game/screens/UIPause.h"
#include "game/ui/SetShown.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

void ChildAchievement::Init(const AchievementData& data) {
    achievement = data;
    const float record = UIPause::DistanceRecord();
    const int distance = data.unlockPrice.unlockPrice;
    // The record has one decimal and the goal none, as in 3.2/5KM.
    if (txtDis) txtDis->SetText("{0:1}/{1}KM", record, distance);
    if (fill) {
        // A row can be filled again while its bar is still moving; stopping the old tween keeps
        // two from driving one slider.
        engine::Tweens::Kill(fill.get());
        engine::Tweens::SliderValue(*fill, UIPause::Progress(record, distance), 0.5f)->SetUnscaled();
    }
    switch (data.rewardType) {
        case RewardType::Coin:
            // Each kind sets all three groups, because a reused row may still show those of
            // another kind.
            SetShown(car, false);
            SetShown(coin, true);
            SetShown(diamon, false);
            if (txtCoin) txtCoin->SetText("{0}", data.value);
            break;
        case RewardType::Car:
            if (txtCar) txtCar->SetText(data.name);
            if (imgCar) imgCar->SetSprite(engine::MakeSprite(data.avatar, {256, 128}));
            if (tier) tier->SetSprite(engine::MakeSprite(data.tier, {64, 64}));
            SetShown(car, true);
            SetShown(coin, false);
            SetShown(diamon, false);
            break;
        case RewardType::Gem:
            SetShown(car, false);
            SetShown(coin, false);
            SetShown(diamon, true);
            if (txtGem) txtGem->SetText("{0}", data.value);
            break;
        // Other reward kinds leave the icons as they were.
        default:
            break;
    }
    if (txtDes) txtDes->SetText("Travel {0}", distance);
}
