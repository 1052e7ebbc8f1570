/*
 * Opening the tab zeroes canClaim, fills the rows from the catalogue by matching index, stopping
 * at the shorter list, and then writes the label.
 */
#include "game/screens/UIDailyAchievements.h"

#include "framework/services/FirebaseManager.h"
#include "game/data/GameDataManager.h"
#include "game/screens/ChildDailyAchievements.h"
#include "platform/ui/RichTextLabel.h"

void UIDailyAchievements::Init() {
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent("x_daily_achievement", {{"open", 1}});
    canClaim = 0;
    if (GameDataManager* data = GameDataManager::Instance.get()) {
        const auto& list = data->dailyAchievementData.achievements;
        for (std::size_t i = 0; i < list.size() && i < childDailyAchievements.size(); ++i)
            if (childDailyAchievements[i]) childDailyAchievements[i]->Init(list[i]);
    }
    // Comes last, so the label shows canClaim as it stands after the rows are filled.
    ShowClaimNumber();
}

void UIDailyAchievements::ShowClaimNumber() {
    if (txtClaim) txtClaim->SetText("{0} ACHIEVENMENT(S) TO CLAIM", canClaim);
}
