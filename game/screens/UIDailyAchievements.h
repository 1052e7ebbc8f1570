#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class RichTextLabel;
}
class ChildDailyAchievements;

// The daily achievements tab: one row per catalogue achievement and the count of rows to claim.
class UIDailyAchievements : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtClaim;                              // the count label
    std::vector<engine::Handle<ChildDailyAchievements>> childDailyAchievements;  // one row per achievement
    int canClaim = 0;                                                            // rows claimable now

    // Opens the tab: the log and every row.
    void Init();
    // Writes the count of rows to claim.
    void ShowClaimNumber();
};
