// The wanted meter: offences, stars, the start delay and five stars.
#include <gtest/gtest.h>

#include "game/city/UISuggestCursor.h"
#include "game/ui/UIInstance.h"
#include "platform/ui/Image.h"
#include "tests/police/WantedCity.h"

namespace {

using police_test::WantedCity;

// Drives the wanted meter through a simulated city: each test enters it with Visit, commits
// offences, lets world time run where needed, then checks the stored stars, the running count on
// UIInstance and what the meter shows. Ten counted offences make one star, and the count then
// starts again from zero.
class WantedStarsTest : public WantedCity {};

TEST_F(WantedStarsTest, TenOffencesAfterTheStartDelayMakeAStarAndShowTheFirstBanner) {
    Visit();
    Offences(3);
    EXPECT_EQ(UIInstance::Instance->countForWantedStar, 0) << "the first 10 s are free";
    world.RunFor(WantedStars::kStartDelay - 0.5);
    Offences(1);
    EXPECT_EQ(UIInstance::Instance->countForWantedStar, 0);
    // Together with the run above this ends 0.1 s past kStartDelay, so the four offences so far
    // were dropped, not queued.
    world.RunFor(0.6);
    EXPECT_TRUE(Meter().startCheckWanted);

    // Nine of ten fill the first star to 0.9 without awarding it; the tenth awards it and resets
    // the count.
    Offences(9);
    EXPECT_FLOAT_EQ(Meter().stars[0]->fillAmount(), 0.9f);
    EXPECT_EQ(PlayerPreb::WantedStars(), 0);
    EXPECT_FALSE(Meter().wantedRect->activeSelf());
    Offences(1);
    EXPECT_EQ(PlayerPreb::WantedStars(), 1);
    EXPECT_FLOAT_EQ(Meter().stars[0]->fillAmount(), 1);
    EXPECT_EQ(UIInstance::Instance->countForWantedStar, 0);
    EXPECT_TRUE(Meter().wantedRect->activeSelf());
    EXPECT_TRUE(City().isPoliceStarChase);
    // The banner shrinks, fades and goes, and the hint at the fine button follows.
    world.RunFor(2.5);
    EXPECT_FALSE(Meter().wantedRect->activeSelf());
    EXPECT_TRUE(Meter().uISuggestCursor->gameObject().activeSelf());
}

TEST_F(WantedStarsTest, StoredStarsDrawFullStarsAndTheCountOfTheNextOne) {
    UIInstance* root = nullptr;
    GameRootFirst();
    root = UIInstance::Instance.get();
    ASSERT_NE(root, nullptr);
    // Set before Visit, so the meter has to pick up a count that already exists: 4 of 10 fills the
    // fourth star to 0.4.
    root->countForWantedStar = 4;
    Visit(3);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Meter().stars[i]->fillAmount(), 1) << i;
    EXPECT_FLOAT_EQ(Meter().stars[3]->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(Meter().stars[4]->fillAmount(), 0);
    EXPECT_EQ(Meter().stars[0]->sprite(), Meter().whiteStar);
}

TEST_F(WantedStarsTest, AtFiveStarsTheMeterTurnsRedPaysItsBurstOnceAndIgnoresOffences) {
    Visit(4);
    PastGrace();
    // One short of a star, so a single offence takes four stars to five.
    UIInstance::Instance->countForWantedStar = 9;
    Offences(1);
    EXPECT_EQ(PlayerPreb::WantedStars(), 5);
    EXPECT_TRUE(Meter().isMax);
    EXPECT_TRUE(Meter().warning->activeSelf());
    EXPECT_TRUE(Meter().wantedLv5Rect->activeSelf());
    for (const auto& star : Meter().stars) EXPECT_EQ(star->sprite(), Meter().redStar);
    EXPECT_EQ(Hud().parCoinType, ParCoinType::Wanted);
    // Cleared by hand so that a second burst would show; 25 offences would otherwise be worth two
    // more stars.
    Hud().parCoinType = ParCoinType::None;
    Offences(25);
    EXPECT_EQ(PlayerPreb::WantedStars(), 5);
    EXPECT_EQ(UIInstance::Instance->countForWantedStar, 0);
    EXPECT_EQ(Hud().parCoinType, ParCoinType::None) << "one burst per climb to five stars";
}

TEST_F(WantedStarsTest, TheSwitchOnTheRootAndAChallengeKeepTheMeterIdle) {
    struct Case {
        const char* name;
        // True keeps the meter idle, despite the name.
        bool isWanted;
        MissionType mission;
    };
    for (const Case& c :
         {Case{"switch", true, MissionType::None}, Case{"challenge", false, MissionType::Rada}}) {
        Visit(1);
        PastGrace();
        UIInstance::Instance->isWanted = c.isWanted;
        UIInstance::Instance->currentMission = c.mission;
        // Two more than a star needs, so a meter still counting would reach two stars.
        Offences(12);
        EXPECT_EQ(PlayerPreb::WantedStars(), 1) << c.name;
        // Both settings go back, so each case tests its own condition alone.
        UIInstance::Instance->isWanted = false;
        UIInstance::Instance->currentMission = MissionType::None;
    }
}

}  // namespace
