#pragma once

#include <string>

#include "game/data/Achievement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class RichTextLabel;
class Slider;
}  // namespace engine

// One row of the daily achievements tab: a lifetime counter against a target that rises with the level;
// each claim pays gems and raises the level, up to level 10.
class ChildDailyAchievements : public engine::Component {
  public:
    // The last level that can be claimed.
    static constexpr int kMaxLevel = 10;

    engine::Handle<engine::RichTextLabel> txtName, txtlevel, txtScore, txtReward;  // labels
    engine::Handle<engine::Image> imgFill;                                         // the bar's image
    engine::Handle<engine::Slider> fill;                                           // the bar
    engine::Handle<engine::Image> main;                                            // the icon
    engine::SpriteRef red, green, blue;      // bar pictures: in progress, claimable, finished
    engine::SpriteRef claimOn, claimOff;     // claim button pictures
    engine::Handle<engine::Image> btnClaim;  // the claim button's picture
    engine::Handle<engine::Image> layer;     // flash image
    Achievement currentAchievement;          // the achievement shown
    std::string param;                       // the analytics parameter name

    // The target of an achievement at a level.
    static float Target(const Achievement& achievement, int level);
    // The gems a claim pays at a level.
    static int Reward(const Achievement& achievement, int level);

    // Shows an achievement at its stored level and progress.
    void Init(Achievement achievement);
    // Pays a claimable level once and moves to the next.
    void Click_Claim();

  protected:
    void OnDisable() override;

  private:
    bool claimable_ = false;
};
