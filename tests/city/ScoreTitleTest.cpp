// The stunt-title column: counts, places, the obstacle close and what a count adds to the day's goals.
#include <gtest/gtest.h>

#include <string>

#include "game/city/CarComponent.h"
#include "game/city/ScoreChildPos.h"
#include "game/city/ScoreTitleChild.h"
#include "game/city/UIScoreTitle.h"
#include "game/data/PlayerPreb.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "tests/city/CityFixture.h"

namespace {

// These tests start the whole city and then call the title column directly, reading back its text,
// places and saved totals. The helpers return references into the live HUD, so they can only be
// used after SetUp has started the city.
class ScoreTitleTest : public city_test::CityFixture {
  protected:
    void SetUp() override {
        PlayerPreb::SetFirstTimeOpenGame(1);  // a later visit: the first opens on its cut scene, HUD hidden
        StartCity();
        // The counts are driven by hand here, not by the spawned car landing and taking off.
        if (engine::CarController* car = engine::CarSceneManager::PlayerVehicle())
            if (auto* component = car->gameObject().GetComponent<CarComponent>())
                component->SetEnabled(false);
    }
    UIScoreTitle& Column() { return *Hud().uIScoreTitle; }
    ScoreTitleChild& Air() { return *Column().scoreAirTime; }
    ScoreTitleChild& Obstacles() { return *Column().scoreObstacleCount; }
    std::string Text(ScoreTitleChild& t) { return t.txtTitle->text(); }
    bool Shown(ScoreTitleChild& t) { return t.gameObject().activeSelf(); }
};

TEST_F(ScoreTitleTest, AJumpCountsAirTimeOnGameTimeAndAddsItToTheDayAndTheRun) {
    // The run's total is read first because the check below is on its growth. The day's goal and
    // achievement are compared with 1.5 outright, so they have to start the test at zero.
    const float runAir = UIInstance::Instance->airTime;
    Column().StartScoreCount(ScoreTitleType::AirTime);
    EXPECT_TRUE(Shown(Air()));
    world.Frames(75, 0.02);  // 1.5 s
    EXPECT_EQ(Text(Air()), "AIR TIME: 1.50 s");
    // At scale 0 the ten frames still run but add no game time, so the text must stay where the 75
    // frames left it. Counting in real time would add 0.2 s and show 1.70.
    engine::Time::SetTimeScale(0);
    world.Frames(10, 0.02);
    EXPECT_EQ(Text(Air()), "AIR TIME: 1.50 s") << "a paused game adds nothing";
    engine::Time::SetTimeScale(1);
    Column().EndScoreCount(ScoreTitleType::AirTime);
    EXPECT_NEAR(PlayerPreb::GetDailyGoal(static_cast<int>(GoalType::AirTime)), 1.5f, 1e-4);
    EXPECT_NEAR(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::AirTime)), 1.5f, 1e-4);
    EXPECT_NEAR(UIInstance::Instance->airTime - runAir, 1.5f, 1e-4);
    EXPECT_EQ(Air().value, 0);
    world.RunFor(0.3);
    EXPECT_FALSE(Shown(Air())) << "slid out and switched off";
    EXPECT_FALSE(Column().scoreChildPos[0]->isUse);
}

TEST_F(ScoreTitleTest, ThreeObstaclesHalfASecondApartMakeOneTitleThatClosesASecondAfterTheLast) {
    const float runObstacles = UIInstance::Instance->obtacle;
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        // The first pass doesn't wait, so the counts fall at 0, 0.5 and 1.0 s.
        if (i > 0) world.RunFor(0.5);
        Column().StartScoreCount(ScoreTitleType::DestroyObstacle);
        texts.push_back(Text(Obstacles()));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"DESTROY OBSTACLE<b><size=32> X1</size></b>",
                                               "DESTROY OBSTACLE<b><size=32> X2</size></b>",
                                               "DESTROY OBSTACLE<b><size=32> X3</size></b>"}));
    EXPECT_EQ(Obstacles().index, 0) << "one title, one place";
    // This is 1.9 s after the first count and 1.4 s after the second, so the title is still open
    // only if each count restarts the one-second close.
    world.RunFor(0.9);
    EXPECT_EQ(Obstacles().value, 3) << "still open 0.9 s after the third";
    // Now 1.3 s after the third count, which covers both the one-second close and the slide out.
    world.RunFor(0.4);
    EXPECT_EQ(Obstacles().value, 0);
    EXPECT_FALSE(Shown(Obstacles()));
    EXPECT_FLOAT_EQ(UIInstance::Instance->obtacle - runObstacles, 3);
}

TEST_F(ScoreTitleTest, TitlesTakeTheFreePlacesInTheOrderTheyStartedAndOneWithoutAPlaceFreesNone) {
    Column().StartScoreCount(ScoreTitleType::AirTime);
    Column().StartScoreCount(ScoreTitleType::NitroTime);
    EXPECT_EQ(Air().index, 0);
    EXPECT_EQ(Column().scoreNitroTime->index, 1);
    // Taking a place also moves the title under that place's object, so the index and the parent
    // have to agree.
    EXPECT_EQ(&Air().transform().parent()->gameObject(), &Column().scoreChildPos[0]->gameObject());

    // Take the last place, so the obstacle title finds none.
    Column().scoreChildPos[2]->isUse = true;
    Column().StartScoreCount(ScoreTitleType::DestroyObstacle);
    EXPECT_FALSE(Shown(Obstacles()));
    EXPECT_EQ(Obstacles().index, -1);
    EXPECT_EQ(Obstacles().value, 1) << "it still counts";
    // Longer than the one-second close, so the title without a place has finished by the checks
    // below.
    world.RunFor(1.2);
    EXPECT_EQ(Obstacles().value, 0) << "and still closes";
    EXPECT_TRUE(Column().scoreChildPos[2]->isUse) << "a place it never took stays taken";
    // The air title is still counting here, so closing the obstacle title, whose index is -1, must
    // not release place 0 either.
    EXPECT_TRUE(Column().scoreChildPos[0]->isUse);
}

TEST_F(ScoreTitleTest, NoCountStartsWhileTheCarIsBroken) {
    // Both kinds are tried because they show a refusal differently: the timed one leaves its flag
    // and title off, the counted one leaves its value at 0.
    GameManager::Instance->isCarBreak = true;
    Column().StartScoreCount(ScoreTitleType::AirTime);
    Column().StartScoreCount(ScoreTitleType::DestroyObstacle);
    EXPECT_FALSE(Column().isAirTime);
    EXPECT_FALSE(Shown(Air()));
    EXPECT_EQ(Obstacles().value, 0);
}

TEST_F(ScoreTitleTest, ATitleShownAgainWhileSlidingOutStaysOn) {
    Column().StartScoreCount(ScoreTitleType::AirTime);
    world.Frames(5);
    Column().EndScoreCount(ScoreTitleType::AirTime);
    world.Frames(3);
    Column().StartScoreCount(ScoreTitleType::AirTime);
    // Longer than the 0.3 s in which the first test sees a title slide out and switch off, so a
    // switch-off left over from the first ending would show up here.
    world.RunFor(0.5);
    EXPECT_TRUE(Shown(Air()));
    EXPECT_EQ(Air().index, 0);
}

}  // namespace
