#pragma once

#include "game/data/AchievementData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Image;
class RichTextLabel;
class Slider;
}  // namespace engine

// A row of the pause screen: a distance achievement not reached yet, with its progress and its reward.
class ChildAchievement : public engine::Component {
  public:
    AchievementData achievement;                       // the achievement shown
    engine::Handle<engine::RichTextLabel> txtDis;      // distance driven / distance to reach
    engine::Handle<engine::RichTextLabel> txtDes;      // "Travel {distance}"
    engine::Handle<engine::Slider> fill;               // the progress
    engine::Handle<engine::GameObject> car;            // the car reward's group
    engine::Handle<engine::Image> imgCar;              // the car's picture
    engine::Handle<engine::Image> coin, diamon, tier;  // the reward kind's icons and the tier badge
    engine::Handle<engine::RichTextLabel> txtCar, txtCoin, txtGem;  // the reward's name or amount

    // Shows an achievement and runs its progress in 0.5 s of unscaled time.
    void Init(const AchievementData& data);
};
