#pragma once

#include "game/data/AchievementData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class RichTextLabel;
class Slider;
}  // namespace engine
class AnimCollect;

// The pause screen's card: a reached distance achievement to claim, or the next one in progress.
class MainAchievement : public engine::Component {
  public:
    AchievementData achievement;                            // the achievement shown
    engine::Handle<AnimCollect> animCollect;                // the reward card of a claim
    engine::Handle<engine::Image> car, coin, diamon, tier;  // reward pictures and the tier badge
    engine::Handle<engine::Slider> fill;                    // the progress
    engine::Handle<engine::GameObject> btnclaim;            // claim, on a reached card
    engine::Handle<engine::GameObject> btnclaimOff;         // the claim's off look, on a card in progress
    engine::Handle<engine::RichTextLabel> txtCar, txtCoin, txtGem, txtDes, txtDis;  // the card's texts
    engine::SpriteRef green, yellow;  // the progress fill's pictures

    // Shows a reached achievement to claim.
    void Init(const AchievementData& data);
    // Shows an achievement in progress.
    void Init2(const AchievementData& data);
    // Claims the achievement shown: coins or gems at once, a car in the garage.
    void ClickClaimAchievement();

  private:
    void Show(const AchievementData& data, bool reached);
};
