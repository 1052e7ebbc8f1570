// The traffic fine: paying clears the stars, stands the police down and repairs the car in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/city/CarHP.h"
#include "game/city/UITrafficFine.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIInstance.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "tests/police/WantedCity.h"

namespace {

using police_test::WantedCity;

// The fine the shipped popup charges.
constexpr int kFine = 5000;

// Every test starts with Visit, since the helpers reach through the HUD and the player's car,
// which exist only once the city has started.
class TrafficFineTest : public WantedCity {
  protected:
    UITrafficFine& Fine() { return *Hud().uITrafficFine; }
    // Looked up anew on each call, because a repair can replace the car: a pointer kept from
    // before the payment is no longer the player's vehicle.
    engine::CarController* Car() { return engine::CarSceneManager::PlayerVehicle(); }
    // The "level" parameter of the last event of that name, or "" when there is none.
    std::string LevelOf(const std::string& event) {
        std::string level;
        // The scan doesn't stop at the first match, so a later event overwrites the level of an
        // earlier one. A level stored as anything but a string is passed over.
        for (const auto& e : analytics->runtime().Events())
            if (e.name == event)
                for (const auto& p : e.parameters)
                    if (p.name == "level" && std::holds_alternative<std::string>(p.value))
                        level = std::get<std::string>(p.value);
        return level;
    }
};

TEST_F(TrafficFineTest, PayingInCoinsClearsTheStarsStandsThePoliceDownAndRepairsTheCarInPlace) {
    Visit(2);
    StartAnalytics();
    // Two stored stars become two chasers only after the start delay. Without this wait there
    // would be no police to stand down, and the checks after the payment would prove nothing.
    PastGrace();
    ASSERT_EQ(Chasers().size(), 2u);
    // SetUserCoin adds to the balance, so the difference is passed: from 2000 coins it adds 8700
    // to reach 10700. One fine then leaves 5700, while a second charge would leave 700 and show up
    // below.
    Data().SetUserCoin(2 * kFine + 700 - Data().GetUserCoin());  // enough for two fines
    engine::CarController* old = Car();
    old->gameObject().GetComponent<CarHP>()->hp = 40;
    const engine::Vector3 where = old->transform().position();
    const int repairs =
        static_cast<int>(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::RepairCar)));

    Hud().OpenTrafficFine();
    world.Frame();
    EXPECT_TRUE(Fine().btnX->activeSelf()) << "below five stars it can be closed";
    EXPECT_EQ(LevelOf("x_popup_traffic_fine_show"), "2");
    Fine().ClickCoin();
    Fine().ClickCoin();  // a second tap while the popup hides pays nothing more
    world.Frame();

    EXPECT_EQ(Data().GetUserCoin(), kFine + 700);
    EXPECT_EQ(LevelOf("x_popup_traffic_fine_money"), "2") << "the stars paid for";
    const auto events = analytics->runtime().Events();
    // LevelOf sees only the latest event, so the count is what proves that the second tap reported
    // no payment.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return e.name == "x_popup_traffic_fine_money"; }),
              1);
    EXPECT_EQ(PlayerPreb::WantedStars(), 0);
    EXPECT_EQ(UIInstance::Instance->countForWantedStar, 0);
    EXPECT_FALSE(City().isPoliceStarChase);
    EXPECT_EQ(City().numberPoliceOn, 0);
    EXPECT_TRUE(Chasers().empty());
    ASSERT_NE(Car(), nullptr);
    EXPECT_NE(Car(), old) << "a fresh car";
    EXPECT_EQ(Car()->gameObject().GetComponent<CarHP>()->hp, 100);
    // The fresh car may appear lifted by kRespawnLift, so the bound allows that height plus one
    // unit of drift.
    EXPECT_LT(engine::Vector3::Distance(Car()->transform().position(), where), GameManager::kRespawnLift + 1);
    EXPECT_EQ(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::RepairCar)), repairs + 1);
    // Offences count again at once, without a new start delay.
    Offences(1);
    EXPECT_EQ(UIInstance::Instance->countForWantedStar, 1);
}

TEST_F(TrafficFineTest, ThePaidFineRepairsThroughTheCrashPopupOnceItIsThere) {
    Visit(1);
    ASSERT_TRUE(Hud().uICrash);
    const int repair = static_cast<int>(AchievementType::RepairCar);
    const int repairs = static_cast<int>(PlayerPreb::GetDailyAchievement(repair));
    Car()->gameObject().GetComponent<CarHP>()->hp = 40;
    Data().SetUserCoin(kFine);
    Hud().OpenTrafficFine();
    Fine().ClickCoin();
    // No frame runs after the click, so the repair has to finish within ClickCoin. The exact
    // difference also catches a repair counted twice.
    EXPECT_EQ(PlayerPreb::GetDailyAchievement(repair), repairs + 1) << "one repair";
    EXPECT_EQ(Car()->gameObject().GetComponent<CarHP>()->hp, 100);
    EXPECT_EQ(PlayerPreb::WantedStars(), 0);
}

TEST_F(TrafficFineTest, TooFewCoinsOrAnAdNotWatchedLeaveTheStars) {
    Visit(1);
    // Leaves 4999 coins, one short of the price, to test the boundary.
    Data().SetUserCoin(kFine - 1 - Data().GetUserCoin());
    Hud().OpenTrafficFine();
    Fine().ClickCoin();
    Fine().ClickAds();  // the ads manager has not started: no ad, no reward
    // Gives a late reward time to arrive before the stars and coins are checked.
    world.RunFor(1);
    EXPECT_EQ(PlayerPreb::WantedStars(), 1);
    EXPECT_EQ(Data().GetUserCoin(), kFine - 1);
}

TEST_F(TrafficFineTest, AtFiveStarsTheFineCannotBeClosedAndABreakDownOpensIt) {
    Visit(5);
    world.Frame();
    CarHP* health = Car()->gameObject().GetComponent<CarHP>();
    // Health is set directly and the break-down called by hand, so no collision has to be staged.
    health->hp = 0;
    health->BreakCarState();  // the car breaks down
    world.Frame();
    EXPECT_TRUE(Fine().gameObject().activeSelf());
    EXPECT_FALSE(Fine().btnX->activeSelf());
    EXPECT_EQ(Fine().star, 5);
}

}  // namespace
