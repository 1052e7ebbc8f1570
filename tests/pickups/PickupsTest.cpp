// City pick-ups: what each kind gives, the cool-down, its label, and the saved time across visits.
#include <gtest/gtest.h>

#include <set>

#include "game/city/FixPoint.h"
#include "game/city/Money.h"
#include "game/city/NitroItem.h"
#include "game/city/UIGameOtherGift.h"
#include "game/city/UIGamePlayManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/CityPickups.h"
#include "scenes/city/GoldPickups.h"
#include "tests/pickups/PickupCity.h"

namespace {

using pickups_test::PickupCity;

class PickupsTest : public PickupCity {};

TEST_F(PickupsTest, TheCityHoldsFortyOneGoldPickUpsAndEveryOtherKindEachWithItsOwnSavedTimer) {
    Visit();
    std::vector<Money*> gold = Items<Money>(CollectItemType::MoutainMoney);
    ASSERT_EQ(gold.size(), static_cast<std::size_t>(GoldPickups::kTotal));
    std::set<int> ids;
    for (Money* m : gold) {
        ids.insert(m->id);
        EXPECT_TRUE(m->itemCol->enabled()) << "available on a first visit";
        EXPECT_EQ(m->coutDownTime, CityPickups::kCoinSeconds);
    }
    EXPECT_EQ(ids.size(), gold.size()) << "one timer per gold pick-up";
    EXPECT_EQ(*ids.rbegin(), GoldPickups::kTotal - 1);
    // No two gold pick-ups share a spot.
    for (std::size_t i = 0; i < gold.size(); ++i)
        for (std::size_t j = i + 1; j < gold.size(); ++j)
            EXPECT_GT(
                engine::Vector3::Distance(gold[i]->transform().position(), gold[j]->transform().position()),
                5);
    EXPECT_FALSE(Items<Money>(CollectItemType::Gem).empty());
    EXPECT_FALSE(Items<NitroItem>().empty());
    EXPECT_FALSE(Items<FixPoint>().empty());
    // A pick-up asking for its timer for the first time gets an entry with its own time then.
    EXPECT_EQ(Data().userData().moutainMoneys.size(), gold.size());
    for (const CollectItemData& entry : Data().userData().moutainMoneys) EXPECT_EQ(entry.time, 0);
}

TEST_F(PickupsTest, EachKindGivesItsOwnReward) {
    struct Case {
        CollectItemType kind;
        int coins, gems;
        bool offer;
        const char* source;
    };
    const Case cases[] = {{CollectItemType::MoutainMoney, 500, 0, true, "main_city"},
                          {CollectItemType::Gem, 0, 5, false, "main_city_diamond"}};
    for (const Case& c : cases) {
        Visit();
        const int coins = Data().GetUserCoin(), gems = Data().GetUserGem();
        const int achievement = static_cast<int>(AchievementType::CollectCoin);
        const float collected = PlayerPreb::GetDailyAchievement(achievement);
        Money* m = Item<Money>(c.kind, 0);
        ASSERT_NE(m, nullptr);
        m->CollectedAction();
        EXPECT_EQ(Data().GetUserCoin() - coins, c.coins) << c.source;
        EXPECT_EQ(Data().GetUserGem() - gems, c.gems) << c.source;
        EXPECT_EQ(UIGamePlayManager::Instance->uIGameOtherGift->offerOpen(), c.offer) << c.source;
        EXPECT_EQ(PlayerPreb::GetDailyAchievement(achievement) - collected, c.offer ? 1 : 0) << c.source;
        EXPECT_EQ(City().coinCollected, 1) << c.source;
        EXPECT_FALSE(m->itemCol->enabled());
        EXPECT_FLOAT_EQ(m->item->material()->color().a, 0.3f);
    }
}

TEST_F(PickupsTest, TwoNitroPickUpsAddTwentyAndARepairPointOnlyCools) {
    Visit();
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    ASSERT_NE(car, nullptr);
    car->NoS = 30;
    std::vector<NitroItem*> nitro = Items<NitroItem>();
    ASSERT_GE(nitro.size(), 2u);
    nitro[0]->CollectedAction();
    nitro[1]->CollectedAction();
    EXPECT_FLOAT_EQ(car->NoS, 30 + 20);
    FixPoint* fix = Items<FixPoint>()[0];
    fix->CollectedAction();
    EXPECT_FALSE(fix->itemCol->enabled());
    EXPECT_EQ(fix->currentTime, CityPickups::kFixSeconds);
}

TEST_F(PickupsTest, ACoolDownStandsStillInAPauseAndGoesOnFromItsSavedTimeOnTheNextVisit) {
    engine::SaveStore::SetCurrent(&saves);
    Visit();
    City().trafficComponent->gameObject().SetActive(false);  // the long waits need no traffic
    Money* coin = Item<Money>(CollectItemType::MoutainMoney, 3);
    ASSERT_NE(coin, nullptr);
    coin->coutDownTime = 120;
    coin->CollectedAction();
    EXPECT_TRUE(coin->gbTime->activeSelf());
    world.RunFor(30.05);
    EXPECT_EQ(coin->currentTime, 90);
    EXPECT_EQ(coin->txtTime->text(), "01:30");
    engine::Time::SetTimeScale(0);
    world.RunFor(5);
    EXPECT_EQ(coin->currentTime, 90) << "the pause stops the countdown";
    engine::Time::SetTimeScale(1);

    // Into the garage and back: the pick-up is still cooling, from where it was. (The review prompt that a
    // return from the garage may offer, stopping time, was offered already.)
    PlayerPreb::SetShowUIRate(true);
    ASSERT_TRUE(world.engine().LoadSceneImmediate(GameScenes::kGarage));
    world.Frames(3);
    // The time left is in the stored record, not only in memory: a restart would find it too.
    const auto stored = saves.Load<Base::Korvath::UserData>(UserDataManager::kSaveKey);
    ASSERT_EQ(stored.status, engine::LoadStatus::Loaded);
    int storedTime = -1;
    for (const CollectItemData& entry : stored.value.moutainMoneys)
        if (entry.id == 3) storedTime = entry.time;
    EXPECT_EQ(storedTime, 90);
    StartCity();
    City().trafficComponent->gameObject().SetActive(false);
    coin = Item<Money>(CollectItemType::MoutainMoney, 3);
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->itemCol->enabled());
    EXPECT_EQ(City().coinCollected, 0) << "a pick-up cooling from an earlier visit is not counted";
    world.RunFor(1.02);
    EXPECT_EQ(coin->txtTime->text(), "01:29");

    // One taken in this visit counts; the old one coming back leaves that count alone.
    Money* other = Item<Money>(CollectItemType::MoutainMoney, 4);
    other->CollectedAction();
    EXPECT_EQ(City().coinCollected, 1);
    world.RunFor(89.5);
    EXPECT_TRUE(coin->itemCol->enabled());
    EXPECT_FALSE(coin->gbTime->activeSelf());
    EXPECT_FLOAT_EQ(coin->item->material()->color().a, 1);
    EXPECT_EQ(City().coinCollected, 1);
    // The one of this visit comes back after its own cool-down and leaves the count.
    world.RunFor(CityPickups::kCoinSeconds);
    EXPECT_TRUE(other->itemCol->enabled());
    EXPECT_EQ(City().coinCollected, 0);
}

TEST_F(PickupsTest, TheTimeLabelShowsMinutesAndSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{125, "02:05"}, {89, "01:29"}, {0, "00:00"}, {600, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(CollectItem::TimeText(c.seconds), c.text);
}

}  // namespace
