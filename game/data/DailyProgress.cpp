/*
 * Raises daily counts by reading the number PlayerPreb holds and storing it plus one.
 */
#include "game/data/DailyProgress.h"

#include "game/data/PlayerPreb.h"

void DailyProgress::Add(GoalType goal) {
    PlayerPreb::SetDailyGoal(EnumNumber(goal), PlayerPreb::GetDailyGoal(EnumNumber(goal)) + 1);
}

void DailyProgress::Add(AchievementType achievement) {
    PlayerPreb::SetDailyAchievement(EnumNumber(achievement),
                                    PlayerPreb::GetDailyAchievement(EnumNumber(achievement)) + 1);
}

void DailyProgress::CountWatchedAd() {
    // The argument's enum type picks the overload, so these two calls go through different
    // PlayerPreb setters.
    Add(GoalType::WatchAds);
    Add(AchievementType::WatchAds);
}
