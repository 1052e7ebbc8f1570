#pragma once

#include <string>

#include "game/data/PlayerPreb.h"
#include "game/screens/ChildDailyAchievements.h"
#include "game/screens/ChildGoal.h"
#include "game/screens/UIDailyAchievements.h"
#include "game/screens/UIDailyGoals.h"
#include "game/screens/UIDailyHunt.h"
#include "platform/app/DateText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "tests/garage/GarageFixture.h"

namespace hunt_test {

// The garage of a returning player with the daily hunt of the UI root open on its goals tab.
class HuntFixture : public garage_test::GarageFixture {
  protected:
    void OpenHunt() {
        ReturningPlayer();
        Open();
        Hunt().Click_DailyGoal();
        world.RunFor(0.6);
        TakeEvents();
    }
    UIDailyHunt& Hunt() { return *UIInstance::Instance->uIDailyHunt; }
    UIDailyGoals& Goals() { return *Hunt().uIDailyGoals; }
    UIDailyAchievements& Achievements() { return *Hunt().uIDailyAchievements; }
    ChildGoal& Row(int i) { return *Goals().childGoals.at(static_cast<std::size_t>(i)); }
    // Completes every goal of the shown set in the stored counters and shows the rows again.
    void CompleteSet() {
        for (const auto& row : Goals().childGoals) {
            const ::Goal& g = row->goal;
            if (g.goalType == GoalType::PlayMission)
                PlayerPreb::SetGoalMission(EnumNumber(g.missionType), static_cast<int>(g.condition) + 1);
            else if (g.goalType == GoalType::PassKM)
                Data().SetUserKm(g.condition + 1);
            else
                PlayerPreb::SetDailyGoal(EnumNumber(g.goalType), g.condition + 1);
        }
        Goals().SetData();
    }
    void ClaimAll() {
        for (const auto& row : Goals().childGoals) row->Click_Claim();
    }
    // Moves the local clock on by hours.
    void Later(double hours) { clock->Advance(hours * 3600); }
};

}  // namespace hunt_test
