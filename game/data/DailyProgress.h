#pragma once

#include "game/data/GameEnums.h"

// Today's progress toward the daily goals and achievements, counted up a step at a time where the player
// does the thing they count.
class DailyProgress {
  public:
    DailyProgress() = delete;

    // One more toward today's goal.
    static void Add(GoalType goal);
    // One more toward today's achievement.
    static void Add(AchievementType achievement);
    // A rewarded ad watched to its reward: one more toward both watched-ads counts.
    static void CountWatchedAd();
};
