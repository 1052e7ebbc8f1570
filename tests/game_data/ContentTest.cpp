#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/CatalogueLoader.h"
#include "tests/support/TestWorld.h"

// The shipped catalogues hold what the rest of the game relies on: ids in their places, the fixed cars
// and parts, the ranges the save record can own, the level counts of each challenge, and rewards and
// prices that the screens can act on.
namespace {

class ContentTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing_support::TestWorld quiet;  // keeps the resources log off standard error
        cars = CatalogueLoader::LoadCarGameData();
        custom = CatalogueLoader::LoadGaraCustomData();
        wardrobe = CatalogueLoader::LoadCharacterCustomData();
        levels = CatalogueLoader::LoadGameLevelData();
        distance = CatalogueLoader::LoadAchievementDatas();
        daily = CatalogueLoader::LoadDailyAchievementData();
        goals = CatalogueLoader::LoadDailyGoalData();
        words = CatalogueLoader::LoadLetterData();
    }

    static bool Has(const std::vector<UnlockPrice>& prices, UnlockType type) {
        return std::any_of(prices.begin(), prices.end(),
                           [&](const UnlockPrice& p) { return p.unlockType == type; });
    }
    static int Amount(const std::vector<UnlockPrice>& prices, UnlockType type) {
        for (const UnlockPrice& p : prices)
            if (p.unlockType == type) return p.unlockPrice;
        return -1;
    }

    inline static CarGameData cars;
    inline static GaraCustomData custom;
    inline static CharacterCustomData wardrobe;
    inline static GameLevelData levels;
    inline static AchievementDatas distance;
    inline static DailyAchievementData daily;
    inline static DailyGoalData goals;
    inline static LetterData words;
};

// Every list of a kind holds ids 0..count-1 at their positions, all of that kind, with sound prices.
template <class T>
void ExpectIdRange(const std::vector<T>& list, ItemType type, std::size_t count, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(list.size(), count);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].id, static_cast<int>(i));
        EXPECT_EQ(list[i].itemType, type);
        EXPECT_FALSE(list[i].itemAvatar.empty());
        for (const UnlockPrice& p : list[i].unlockPrice) {
            EXPECT_NE(p.unlockType, UnlockType::None) << "id " << i;
            EXPECT_GT(p.unlockPrice, 0) << "id " << i;
        }
    }
}

TEST_F(ContentTest, PlayerCarsAreTheTwentyFourCarsAtTheirIdsWithPlayableStatsAndPrices) {
    ExpectIdRange(cars.playerCar, ItemType::Car, 24, "playerCar");
    const std::set<std::string> tiers = {"C", "B", "A", "S", "S+", "SS"};
    for (const CarItemData& car : cars.playerCar) {
        SCOPED_TRACE(car.id);
        EXPECT_FALSE(car.name.empty());
        EXPECT_FALSE(car.itemObject.empty());
        EXPECT_TRUE(tiers.contains(car.tier)) << car.tier;
        EXPECT_GE(car.star, 1);
        EXPECT_LE(car.star, 5);
        // At the top upgrade level every stat still fits the garage's bar.
        EXPECT_LE(car.speed * 1.05f, 800);
        EXPECT_LE(car.accel + 50, 1000);
        EXPECT_LE(car.handling + 25, 100);
        EXPECT_LE(car.nitro + 5, 8);
        EXPECT_GT(car.speed, 0);
        EXPECT_GT(car.accel, 0);
        EXPECT_GT(car.handling, 0);
        EXPECT_GT(car.nitro, 0);
        // A car can be bought: a distance-priced car also sells for coins, so the garage's coin button works.
        EXPECT_TRUE(Has(car.unlockPrice, UnlockType::Coins) || Has(car.unlockPrice, UnlockType::Gems));
        if (Has(car.unlockPrice, UnlockType::Km)) {
            EXPECT_TRUE(Has(car.unlockPrice, UnlockType::Coins));
        }
    }
}

TEST_F(ContentTest, FixedCarsAndTheTryOutPartsAreThere) {
    for (int id : {10, 4, 2, 18}) {
        EXPECT_EQ(cars.playerCar.at(id).id, id);
    }
    // The try-out car wears disc 8, tyre 11, rim 14, smoke 10, colour 9 and skin 17.
    EXPECT_EQ(custom.dishBrake.at(8).id, 8);
    EXPECT_EQ(custom.tire.at(11).id, 11);
    EXPECT_EQ(custom.rim.at(14).id, 14);
    EXPECT_EQ(custom.smoke.at(10).id, 10);
    EXPECT_EQ(custom.color.at(9).id, 9);
    EXPECT_FALSE(custom.skin.at(17).texture.empty());
    // The daily goals' big gift is not also a distance reward, so it cannot be paid twice.
    for (const AchievementData& a : distance.achievementData)
        EXPECT_FALSE(a.rewardType == RewardType::Car && a.value == 18);
}

TEST_F(ContentTest, CustomisationCoversTheRangesACarCanOwnAndEveryDefaultColour) {
    ExpectIdRange(custom.tire, ItemType::Tire, 15, "tire");
    ExpectIdRange(custom.rim, ItemType::Rim, 15, "rim");
    ExpectIdRange(custom.dishBrake, ItemType::DishBrake, 10, "dishBrake");
    ExpectIdRange(custom.skin, ItemType::Skin, 21, "skin");
    ExpectIdRange(custom.color, ItemType::Color, 21, "color");
    ExpectIdRange(custom.smoke, ItemType::Smoke, 21, "smoke");
    for (const BaseItemData& light : custom.light) {
        EXPECT_EQ(light.itemType, ItemType::Light);
    }
    // Skin 0 is the plain body.
    EXPECT_TRUE(custom.skin[0].texture.empty());
    for (const RimItemData& rim : custom.rim) {
        EXPECT_FALSE(rim.mesh.empty() || rim.material.empty());
    }
    // The colour each new car is created with is in the colour list.
    const int defaultColours[24] = {2, 17, 13, 12, 18, 7,  6, 13, 12, 19, 12, 7,
                                    5, 11, 7,  19, 6,  18, 6, 17, 13, 6,  12, 19};
    for (int colour : defaultColours) {
        EXPECT_LT(colour, static_cast<int>(custom.color.size()));
    }
    // Every item that a car does not own from the start can be unlocked somehow.
    for (std::size_t i = 1; i < custom.tire.size(); ++i) {
        EXPECT_FALSE(custom.tire[i].unlockPrice.empty());
    }
    for (std::size_t i = 1; i < custom.rim.size(); ++i) {
        EXPECT_FALSE(custom.rim[i].unlockPrice.empty());
    }
    for (std::size_t i = 1; i < custom.dishBrake.size(); ++i) {
        EXPECT_FALSE(custom.dishBrake[i].unlockPrice.empty());
    }
    for (std::size_t i = 1; i < custom.skin.size(); ++i) {
        EXPECT_FALSE(custom.skin[i].unlockPrice.empty());
    }
    for (const ColorItemData& c : custom.color) {
        EXPECT_FALSE(c.unlockPrice.empty());
    }
    for (const BaseItemData& s : custom.smoke)
        if (s.id != 1) {
            EXPECT_FALSE(s.unlockPrice.empty());
        }
}

TEST_F(ContentTest, WardrobeCoversTheRangesTheDriverCanOwn) {
    struct Kind {
        const std::vector<CharacterItem>* list;
        ItemType type;
        std::size_t count;
        std::set<int> ownedAtStart;
        bool mayBeNone;
    };
    const Kind kinds[] = {
        {&wardrobe.glasses, ItemType::Glasses, 12, {0}, true},
        {&wardrobe.hair, ItemType::Hair, 16, {0}, false},
        {&wardrobe.hairColor, ItemType::HairColor, 20, {0}, false},
        {&wardrobe.set, ItemType::Set, 6, {}, false},
        {&wardrobe.shirt, ItemType::Shirt, 30, {0}, false},
        {&wardrobe.mask, ItemType::Mask, 18, {0}, true},
        {&wardrobe.pants, ItemType::Pants, 29, {0}, false},
        {&wardrobe.shoes, ItemType::Shoes, 28, {15}, false},
    };
    for (const Kind& k : kinds) {
        ExpectIdRange(*k.list, k.type, k.count, std::string(EnumName(k.type)).c_str());
        SCOPED_TRACE(EnumName(k.type));
        // Each piece shows its own model of the figure, and the figure's piece array has no gaps.
        std::set<int> pieces;
        for (const CharacterItem& item : *k.list) {
            if (k.type != ItemType::HairColor && item.idPos >= 0) {
                EXPECT_TRUE(pieces.insert(item.idPos).second) << "id " << item.id;
            }
        }
        if (!pieces.empty()) {
            EXPECT_EQ(*pieces.rbegin() + 1, static_cast<int>(pieces.size()));
        }
        for (const CharacterItem& item : *k.list) {
            EXPECT_TRUE(item.idPos >= 0 || (k.mayBeNone && item.idPos == -1)) << "id " << item.id;
            if (!k.ownedAtStart.contains(item.id)) {
                EXPECT_FALSE(item.unlockPrice.empty()) << "id " << item.id;
            }
            if (k.type == ItemType::HairColor) {
                EXPECT_EQ(item.cusItemType, CusItemType::Color);
            }
            if (item.cusItemType == CusItemType::Texture) {
                EXPECT_FALSE(item.texture.empty());
            }
        }
    }
}

TEST_F(ContentTest, EveryChallengeHasTheLevelsItsManagerSelects) {
    const std::pair<const std::vector<Level>*, std::size_t> lists[] = {
        {&levels.radaLevel, 10},   {&levels.shipperLevel, 10},  {&levels.megaRampLevel, 30},
        {&levels.zigzagLevel, 10}, {&levels.ropeBankLevel, 10},
    };
    std::set<std::string> templates;
    for (const auto& [list, count] : lists) {
        ASSERT_EQ(list->size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ((*list)[i].id, static_cast<int>(i));
            EXPECT_TRUE(templates.insert((*list)[i].level).second)
                << "level template used twice: " << (*list)[i].level;
        }
    }
}

TEST_F(ContentTest, DistanceAchievementsRiseAndTheirCarsAreTheDistancePricedCars) {
    const auto& list = distance.achievementData;
    ASSERT_FALSE(list.empty());
    std::set<int> ids;
    int lastKm = 0;
    std::map<int, int> carKm;  // car id -> distance of the achievement that pays it
    for (const AchievementData& a : list) {
        SCOPED_TRACE(a.id);
        EXPECT_TRUE(ids.insert(a.id).second);
        EXPECT_EQ(a.unlockPrice.unlockType, UnlockType::Km);
        EXPECT_GT(a.unlockPrice.unlockPrice, lastKm);
        lastKm = a.unlockPrice.unlockPrice;
        EXPECT_TRUE(a.rewardType == RewardType::Coin || a.rewardType == RewardType::Gem ||
                    a.rewardType == RewardType::Car);
        if (a.rewardType == RewardType::Car) {
            ASSERT_GE(a.value, 0);
            ASSERT_LT(a.value, 24);
            EXPECT_TRUE(carKm.emplace(a.value, a.unlockPrice.unlockPrice).second);
            EXPECT_EQ(a.name, cars.playerCar[a.value].name);
        } else {
            // Unlocking a car another way claims the first achievement whose value is that car's id, so a
            // coin or gem amount must never equal a car id.
            EXPECT_GE(a.value, 24);
        }
    }
    // Exactly the cars with a distance price are paid by an achievement, at that same distance.
    for (const CarItemData& car : cars.playerCar) {
        SCOPED_TRACE(car.id);
        if (Has(car.unlockPrice, UnlockType::Km)) {
            ASSERT_TRUE(carKm.contains(car.id));
            EXPECT_EQ(carKm[car.id], Amount(car.unlockPrice, UnlockType::Km));
        } else {
            EXPECT_FALSE(carKm.contains(car.id));
        }
    }
}

TEST_F(ContentTest, TwelveDailyAchievementsOneOfEachKindPayingGems) {
    ASSERT_EQ(daily.achievements.size(), EnumCount<AchievementType>());
    for (std::size_t i = 0; i < daily.achievements.size(); ++i) {
        const Achievement& a = daily.achievements[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.id, static_cast<int>(i));
        EXPECT_EQ(a.achievementType, static_cast<AchievementType>(i));
        EXPECT_GT(a.condition, 0);
        EXPECT_EQ(a.gift.rewardType, RewardType::Gem);
        EXPECT_GT(a.gift.reward, 0);
        EXPECT_FALSE(a.avatar.empty());
    }
}

TEST_F(ContentTest, SevenGoalSetsOfEqualSizeWithGoalsTheHuntCanShowAndPay) {
    ASSERT_EQ(goals.goalCombos.size(), 7u);
    const std::size_t rows = goals.goalCombos[0].goals.size();
    EXPECT_GT(rows, 0u);
    const std::set<MissionType> playable = {MissionType::RopeBank, MissionType::Shipper, MissionType::Rada,
                                            MissionType::MegaRamp, MissionType::ZigZag};
    for (std::size_t i = 0; i < goals.goalCombos.size(); ++i) {
        const GoalCombo& combo = goals.goalCombos[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(combo.id, static_cast<int>(i));
        EXPECT_EQ(combo.goals.size(), rows);
        std::set<std::pair<GoalType, MissionType>> seen;
        for (const Goal& g : combo.goals) {
            EXPECT_TRUE(seen.insert({g.goalType, g.missionType}).second) << "a goal twice in one set";
            EXPECT_GT(g.condition, 0);
            EXPECT_TRUE(g.gift.rewardType == RewardType::Coin || g.gift.rewardType == RewardType::Gem);
            EXPECT_GT(g.gift.reward, 0);
            if (g.goalType == GoalType::PlayMission) {
                EXPECT_TRUE(playable.contains(g.missionType));
            } else {
                EXPECT_EQ(g.missionType, MissionType::None);
            }
        }
    }
}

TEST_F(ContentTest, HiddenWordsFitTheCityAndPayCoinsOrGems) {
    ASSERT_FALSE(words.words.empty());
    for (const Word& w : words.words) {
        EXPECT_GE(w.letter.size(), 2u);
        EXPECT_LE(w.letter.size(), 7u);  // the city has seven letter places
        EXPECT_TRUE(w.gift.rewardType == RewardType::Coin || w.gift.rewardType == RewardType::Gem);
        EXPECT_GT(w.gift.reward, 0);
    }
}

}  // namespace
