#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class DailyRewardChild;

// The daily login reward: a row of day cells of which today's can be claimed once, plainly or (coins and
// gems) doubled by a rewarded ad. The first week has a screen of seven days, later weeks one of five.
// Whatever the taps and however late an ad's reward arrives, one day is paid once: a claim counts only
// while the day is due and this showing has not claimed yet.
class UIDailyReward : public engine::Component {
  public:
    // The rewarded ad's position label.
    static constexpr const char* kAdLabel = "DAILY_REWARD_X2";

    std::vector<engine::Handle<DailyRewardChild>> rewardChildrens;  // the day cells in day order

    // Claims today's cell plainly and moves on.
    void ClickClaim();
    // Claims today's cell doubled once the rewarded ad is earned (at once with "RemoveAds" 1).
    void ClickAds();
    // Puts the screen away and opens the garage screen, or the first car choice before a first car.
    void NextMove();
    // True when today's reward is due: no readable claim date, or today began after the last claim.
    static bool IsDue();

  protected:
    void OnEnable() override;

  private:
    // Today's cell, or nullptr (with a warning) when the stored day names no cell of this screen.
    DailyRewardChild* CurrentCell() const;
    // True while this showing may still claim today's cell.
    bool CanClaim() const;
    // Records the claim: the date, the shown flag, and this showing's claim.
    void RecordClaim();

    bool claimed_ = false;
};
