// The HUD's mission overlays in the built city: the police lights, the health readout, the crash popup's
// repairs and the time-trial score.
#include <string>
#include <vector>

#include "game/city/CarHP.h"
#include "game/city/UICarHeal.h"
#include "game/city/UICopChase.h"
#include "game/city/UICrash.h"
#include "game/city/UIRadaMission.h"
#include "game/city/UISpeedDetail.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/missions/MissionFixture.h"

namespace {

// Drives the HUD overlays directly through Init, Done, showHP, the crash popup's click handlers
// and Plus, then reads back their objects, texts, stored counters and analytics events. Free roam
// suits this because it starts analytics, which Count and LastParam read, and sets the mission
// offer's timer to 1000 so that no offer cuts into a test.
class OverlayTest : public missions_test::MissionFixture {
  protected:
    void SetUp() override {
        StartFreeRoam();
        world.Frame(kStep);
    }
    // The lights' states, sampled every 0.1 s for a while.
    std::vector<std::pair<bool, bool>> Lights(double seconds) {
        UICopChase& cop = *Hud().uiCopChase;
        std::vector<std::pair<bool, bool>> seen;
        // Each sample follows five steps of 0.02 s, so a light that goes on and off again within
        // 0.1 s could be missed.
        for (double t = 0; t < seconds; t += 0.1) {
            world.RunFor(0.1, kStep);
            seen.emplace_back(cop.left->activeSelf(), cop.right->activeSelf());
        }
        return seen;
    }
};

TEST_F(OverlayTest, ThePoliceLightsStopOnDoneHoweverOftenTheyWereStarted) {
    UICopChase& cop = *Hud().uiCopChase;
    cop.Init(UIFeeling::CopChase);
    // Lets the first blink get under way, so the two Init calls below restart it in mid-run
    // instead of at its start.
    world.RunFor(0.45, kStep);
    cop.Init(UIFeeling::CopChase);
    cop.Init(UIFeeling::CopChase);
    EXPECT_TRUE(cop.copeChase->activeSelf());
    const auto blinking = Lights(1.2);
    // Only the first and last samples are compared, about 1.1 s apart. The 1.2 s window must
    // therefore end in the opposite state to its start; a new blink period may need a new window.
    EXPECT_NE(blinking.front(), blinking.back()) << "the lights do not alternate";
    cop.Done(UIFeeling::CopChase);
    EXPECT_FALSE(cop.copeChase->activeSelf());
    const auto after = Lights(1.5);
    // Whichever state the lights stop in is accepted, as long as it holds: a routine left over
    // from one of the three Init calls would flip a later sample.
    for (const auto& state : after) EXPECT_EQ(state, after.front()) << "a light routine still runs";
}

TEST_F(OverlayTest, TheLowHealthPulseShowsOnlyInFreeRoamAboveFourStars) {
    UICopChase& cop = *Hud().uiCopChase;
    PlayerPreb::SetWantedStars(4);
    cop.Init(UIFeeling::LowHP);
    EXPECT_FALSE(cop.lowHp->gameObject().activeSelf());
    PlayerPreb::SetWantedStars(5);
    cop.Init(UIFeeling::LowHP);
    EXPECT_TRUE(cop.lowHp->gameObject().activeSelf());
    world.RunFor(0.5, kStep);
    // The alpha checks depend on time since Init: nearly transparent at 0.5 s, nearly opaque at
    // 1.5 s. A change to the pulse's period or starting alpha moves both points.
    EXPECT_LT(cop.lowHp->alpha(), 0.1f);
    world.RunFor(1.0, kStep);
    EXPECT_GT(cop.lowHp->alpha(), 0.9f);
    cop.Done(UIFeeling::LowHP);
    EXPECT_FALSE(cop.lowHp->gameObject().activeSelf());
    // The police lights take the low-health pulse off.
    cop.Init(UIFeeling::LowHP);
    cop.Init(UIFeeling::CopChase);
    EXPECT_FALSE(cop.lowHp->gameObject().activeSelf());
    EXPECT_TRUE(cop.copeChase->activeSelf());
}

TEST_F(OverlayTest, TheHealthIconChangesColourAtItsBoundsAndBlinksOnlyWhenRed) {
    UICarHeal& heal = *Hud().uICarHeal;
    struct Step {
        float hp;
        engine::SpriteRef sprite;
        bool blinking;
    };
    // The values fall from full health and sit on either side of the colour changes: green still
    // at 70 but yellow at 64, yellow still at 40 but red at 38.
    const std::vector<Step> steps = {{100, heal.hpGreen, false}, {70, heal.hpGreen, false},
                                     {64, heal.hpYellow, false}, {40, heal.hpYellow, false},
                                     {38, heal.hpRed, true},     {20, heal.hpRed, true}};
    for (const Step& s : steps) {
        heal.showHP(s.hp);
        world.RunFor(0.1, kStep);
        EXPECT_EQ(heal.hp->text(), std::to_string(static_cast<int>(s.hp))) << s.hp;
        EXPECT_EQ(heal.imghp->sprite(), s.sprite) << s.hp;
        EXPECT_EQ(heal.blinking(), s.blinking) << s.hp;
    }
    // The last step left the icon red and blinking, so this stops a blink that may be half faded;
    // the alpha must be back at 1 afterwards.
    heal.EndEffect();
    heal.showHP(100);
    EXPECT_FALSE(heal.blinking());
    EXPECT_EQ(heal.imghp->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(heal.imghp->sprite(), heal.hpGreen);
}

TEST_F(OverlayTest, ACoinRepairChargesOncePerOpeningAndExactlyThePriceLeavesNoCoins) {
    UICrash& crash = *Hud().uICrash;
    // SetUserCoin adds to the balance, so the amount is a difference. With a price of 500 and 200
    // coins held it adds 299, leaving 499.
    Data().SetUserCoin(crash.coin - Data().GetUserCoin() - 1);
    GameManager::Instance->isCarBreak = true;
    crash.Init();
    EXPECT_EQ(LastParam("x_popup_crash_show", "mission"), "main_city");
    crash.ClickCoin();  // one coin short: nothing happens
    EXPECT_EQ(Data().GetUserCoin(), crash.coin - 1);
    EXPECT_TRUE(GameManager::Instance->isCarBreak);
    EXPECT_EQ(Count("x_popup_crash_money"), 0);

    // Three repairs' worth: two taps before the popup has gone buy one repair.
    Data().SetUserCoin(2 * crash.coin + 1);
    engine::CarController* before = Car();
    before->gameObject().GetComponent<CarHP>()->hp = 10;
    // Copied before the repair, which puts a different car in place; from then on the old pointer
    // is only compared, never followed.
    const engine::Vector3 place = before->transform().position();
    crash.ClickCoin();
    crash.ClickCoin();
    world.Frame(kStep);
    crash.ClickCoin();
    EXPECT_EQ(Data().GetUserCoin(), 2 * crash.coin);
    EXPECT_EQ(Count("x_popup_crash_money"), 1);
    EXPECT_EQ(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::RepairCar)), 1);
    EXPECT_FALSE(GameManager::Instance->isCarBreak);
    ASSERT_NE(Car(), nullptr);
    EXPECT_NE(Car(), before);
    EXPECT_NEAR(Car()->transform().position().y, place.y + GameManager::kRespawnLift, 0.3f);
    EXPECT_EQ(Car()->gameObject().GetComponent<CarHP>()->hp, 100);

    // The next break-down opens the popup again, and its repair is paid again; exactly the price is enough.
    Data().SetUserCoin(-crash.coin);
    GameManager::Instance->isCarBreak = true;
    // Gives the popup time to close after the first repair, so that Init counts as a new opening
    // that can be charged again.
    world.RunFor(1, kStep);
    crash.Init();
    crash.ClickCoin();
    crash.ClickCoin();
    EXPECT_EQ(Data().GetUserCoin(), 0);
    // Events and achievements add up over the whole test, so 2 means one further repair despite
    // the two taps.
    EXPECT_EQ(Count("x_popup_crash_money"), 2);
    EXPECT_FALSE(GameManager::Instance->isCarBreak);
    EXPECT_EQ(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::RepairCar)), 2);
}

TEST_F(OverlayTest, WithAdsRemovedTheAdButtonRepairsAtOnceAndStillCountsAWatchedAd) {
    PlayerPreb::SetRemoveAds(1);
    GameManager::Instance->isCarBreak = true;
    Hud().uICrash->Init();
    Hud().uICrash->ClickAds();
    Hud().uICrash->ClickAds();  // a second tap before the popup has gone
    // No frame runs between the taps and these checks, so the repair and its counters must be
    // complete when ClickAds returns.
    EXPECT_FALSE(GameManager::Instance->isCarBreak);
    EXPECT_EQ(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::RepairCar)), 1);
    EXPECT_EQ(PlayerPreb::GetDailyGoal(static_cast<int>(GoalType::WatchAds)), 1);
    EXPECT_EQ(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::WatchAds)), 1);
}

TEST_F(OverlayTest, TheTimeTrialScoreAddsTheSpeedAtEachCheckpoint) {
    UIRadaMission& rada = *Hud().uiRadaMission;
    EXPECT_FALSE(Hud().uiRadaMission.gameObject()->activeSelf()) << "shown outside the time trial";
    Hud().uiRadaMission.gameObject()->SetActive(true);
    // Set directly before Plus with no frame between, so the speed added is this one and not the
    // parked car's.
    Hud().uISpeedDetail->speed = 120;
    rada.Plus();
    EXPECT_EQ(rada.txtPlus->text(), "+120KM");
    world.RunFor(2.1, kStep);
    Hud().uISpeedDetail->speed = 90;
    rada.Plus();
    EXPECT_EQ(rada.txtPlus->text(), "+90KM");
    world.RunFor(2.1, kStep);
    // The total is read after the second wait of 2.1 s, once both checkpoints are in: 120 + 90 =
    // 210.
    EXPECT_EQ(rada.txtScore->text(), "210KM");
    EXPECT_FLOAT_EQ(rada.score, 210);
}

}  // namespace
