#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class RichTextLabel;
}  // namespace engine
class UIDailyAchievements;
class UIDailyGoals;

// The daily hunt panel with its two tabs, daily goals and daily achievements. The city opens it paused
// (time scale 0) and the garage after the first car choice; all its tweens run on unscaled time.
class UIDailyHunt : public engine::Component {
  public:
    // The colour of the selected tab's label.
    static constexpr engine::Color kSelectedLabel{39 / 255.0f, 57 / 255.0f, 73 / 255.0f, 1};

    engine::Handle<UIDailyAchievements> uIDailyAchievements;          // the achievements tab
    engine::Handle<UIDailyGoals> uIDailyGoals;                        // the goals tab
    engine::SpriteRef btnOn, btnOff;                                  // tab button pictures
    engine::Handle<engine::Button> btnAchiment, btnDailyGoal;         // tab buttons
    engine::Handle<engine::RichTextLabel> txtAchiment, txtDailyGoal;  // tab labels
    bool isUnlockcar = false;  // the big gift was claimed while the panel was open
    // Goal icons.
    engine::SpriteRef ramp, rada, robber, shipper, zigzag, watchAds, upgradeCar, useNitro, airTime, passKm,
        unlockCar, customCar;

    // Opens the panel, or switches it, on the goals tab.
    void Click_DailyGoal();
    // Switches to the achievements tab.
    void Click_Achievements();
    // Closes the panel: back to play in the city, back to the garage screen in the garage.
    void Back();

  private:
    void Tabs(bool goals);
};
