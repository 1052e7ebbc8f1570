#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RichTextLabel;
class Slider;
}  // namespace engine
class ChildGoal;

// The daily goals tab: one goal set for a 16-hour period, rows of ChildGoal, and the five-step bar of
// finished sets whose end pays the big gift, car 18. "GoalComboDone" counts finished sets from 0 up to 4
// (the gift is then claimable) and is -1 for good once the gift is claimed.
class UIDailyGoals : public engine::Component {
  public:
    // Hours a goal period lasts.
    static constexpr double kPeriodHours = 16;
    // Finished sets that make the big gift claimable; the count stops there.
    static constexpr int kSetsForGift = 4;
    // The car the big gift unlocks.
    static constexpr int kGiftCar = 18;
    // Goal sets in the catalogue's cycle.
    static constexpr int kSets = 7;

    engine::Handle<engine::RichTextLabel> txtTime;      // time left in the period
    std::vector<engine::Handle<ChildGoal>> childGoals;  // one row per goal of a set
    engine::Handle<engine::Slider> fill;                // the five-step bar
    engine::Handle<engine::RichTextLabel> txtnumber;    // the bar's label
    engine::Handle<engine::Button> btnClaim;            // the big gift's button
    engine::SpriteRef onBtn;                            // its enabled picture
    engine::Handle<engine::GameObject> claimed;         // the stamp once the gift car is owned

    // Opens the tab: the period clock, the log, the rows.
    void Init();
    // Turns the period over when 16 hours have passed since its start, and shows the time left.
    void CheckTime();
    // Fills the rows from the current set, the stamp and the bar.
    void SetData();
    // Enables the big-gift button once four sets are finished.
    void CheckMainReward();
    // Counts the set finished once every row is claimed (not after the gift, not past four).
    void CheckDoneAll();
    // Claims the big gift once: car 18, the stamp, and the count closed at -1.
    void Click_ClaimMainReward();
};
