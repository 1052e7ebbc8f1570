/*
 * Exercises the component that holds the loaded catalogues, from creation through disabling,
 * pausing and destruction. Tests store values in the preferences, drive the component through a
 * test world, then read back the quality level, the daily login values or the shared Instance.
 * Removal of objects is observed after a frame has run, so tests call Frame before checking it.
 * Quality settings are static, so the fixture resets them around each test and records the
 * switches it hears about.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "platform/engine/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

class GameDataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Resetting before subscribing keeps a level change made by the reset out of the recorded
        // list.
        engine::QualitySettings::Reset();
        qualityToken =
            engine::QualitySettings::levelChanged().Add([this](int level) { applied.push_back(level); });
        world.engine().RegisterScene("Other", [](engine::Scene&) {});
    }
    void TearDown() override {
        // The handler captures this, and the static event outlives the fixture. Left subscribed,
        // it would write to a destroyed vector on the next level change.
        engine::QualitySettings::levelChanged().Remove(qualityToken);
        engine::QualitySettings::Reset();
    }

    // The returned pointer is valid only while the object lives. For a duplicate holder that ends
    // with the next frame.
    GameDataManager* AddHolder(const char* name = "GameData") {
        return world.Create(name)->AddComponent<GameDataManager>();
    }

    testing_support::TestWorld world;
    TempPrefs prefs;
    std::vector<int> applied;  // every quality level switched to
    engine::EventToken qualityToken = 0;
};

TEST_F(GameDataManagerTest, FirstHolderIsTheInstanceLoadsTheCataloguesAndSurvivesSceneLoads) {
    GameDataManager* holder = AddHolder();
    // No frame has run yet: registration and loading are both complete when AddComponent returns.
    EXPECT_EQ(GameDataManager::Instance.get(), holder);
    EXPECT_EQ(holder->carGameData.playerCar.size(), 24u);
    EXPECT_FALSE(holder->characterCustomData.shoes.empty());

    ASSERT_TRUE(world.engine().LoadSceneImmediate("Other"));
    world.Frame();
    EXPECT_EQ(GameDataManager::Instance.get(), holder);
}

TEST_F(GameDataManagerTest, LaterHolderRemovesItsOwnObjectWithoutTouchingQualityOrDailyReward) {
    GameDataManager* first = AddHolder();
    world.Frame();
    // These calls only store values. The active level stays 2 while the stored one is 3, so a
    // duplicate that applied the quality would be noticed. A rollover would likewise clear
    // ShowDaily, as the table further down shows.
    PlayerPreb::SetQuality(3);
    PlayerPreb::SetShowDaily(1);
    PlayerPreb::SetDailyReward(7);

    // A handle is kept, not the raw pointer, because it can be tested after the object has gone.
    engine::Handle<engine::GameObject> second = &AddHolder("Duplicate")->gameObject();
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameDataManager::Instance.get(), first);
    // The duplicate neither applied the quality nor rolled the reward over on its way out.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(PlayerPreb::ShowDaily(), 1);
    EXPECT_EQ(PlayerPreb::DailyReward(), 7);
}

TEST_F(GameDataManagerTest, DestroyedHolderCountsAsAbsentAndTheNextOneTakesOver) {
    GameDataManager* first = AddHolder();
    world.engine().Destroy(&first->gameObject());
    world.Frame();
    // Instance tests false by itself once its holder is destroyed, so nobody has to clear it.
    EXPECT_FALSE(GameDataManager::Instance);

    GameDataManager* next = AddHolder();
    EXPECT_EQ(GameDataManager::Instance.get(), next);
}

TEST_F(GameDataManagerTest, EnablingAppliesTheStoredQuality) {
    PlayerPreb::SetQuality(1);
    GameDataManager* holder = AddHolder();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);

    PlayerPreb::SetQuality(4);
    holder->SetEnabled(false);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    holder->SetEnabled(true);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    // The list shows one switch per enabling: 1 on creation and 4 on re-enabling. Storing 4 and
    // disabling added nothing.
    EXPECT_EQ(applied, (std::vector<int>{1, 4}));
}

TEST_F(GameDataManagerTest, DailyLoginRollsOverOnPauseAndOnDisableButNotOnResume) {
    struct Case {
        int day, endFirstWeek;
        int dayAfter, endFirstWeekAfter;
    };
    // With the flag at 0 a cycle ends at day 7, and with the flag at 1 it ends at day 5. An ended
    // cycle sets the day to 0 and leaves the flag at 1. Day 8 with the flag set also resets, so
    // the limit is a minimum, not an exact match.
    const Case cases[] = {
        {7, 0, 0, 1},                // the first week's seven days are over
        {6, 0, 6, 0},                // the last day of the first week is still to claim
        {5, 1, 0, 1},                // a later cycle has five days
        {4, 1, 4, 1}, {5, 0, 5, 0},  // five days into the first week is not the end of a cycle
        {8, 1, 0, 1},
    };
    enum class Trigger { Pause, Disable };
    GameDataManager* holder = AddHolder();
    for (Trigger trigger : {Trigger::Pause, Trigger::Disable}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (trigger == Trigger::Pause ? "pause " : "disable ") << c.day
                                            << "/" << c.endFirstWeek);
            // The previous Disable case left the shared holder disabled. Enabling comes before the
            // values are stored, so it cannot alter this case's starting point.
            holder->SetEnabled(true);
            PlayerPreb::SetShowDaily(1);
            PlayerPreb::SetDailyReward(c.day);
            PlayerPreb::SetEndFirstWeek(c.endFirstWeek);

            // This also ends the pause left by the previous case, so the pause below is a real
            // change of state.
            world.engine().SetApplicationPaused(false);  // coming back changes nothing
            EXPECT_EQ(PlayerPreb::ShowDaily(), 1);
            EXPECT_EQ(PlayerPreb::DailyReward(), c.day);
            EXPECT_EQ(PlayerPreb::EndFirstWeek(), c.endFirstWeek);

            if (trigger == Trigger::Pause) {
                world.engine().SetApplicationPaused(true);
            } else {
                holder->SetEnabled(false);
            }
            // ShowDaily is cleared in every case, even where the day is kept.
            EXPECT_EQ(PlayerPreb::ShowDaily(), 0);
            EXPECT_EQ(PlayerPreb::DailyReward(), c.dayAfter);
            EXPECT_EQ(PlayerPreb::EndFirstWeek(), c.endFirstWeekAfter);
        }
    }
}

TEST_F(GameDataManagerTest, LooksUpCarsByIdAndWardrobeListsByKind) {
    GameDataManager* holder = AddHolder();
    ASSERT_NE(holder->GetItemCarData(18), nullptr);
    EXPECT_EQ(holder->GetItemCarData(18)->id, 18);
    // Ids run from 0 to 23, so 24 is the first one past the end. Both it and -1 give null, which
    // callers must check for.
    EXPECT_EQ(holder->GetItemCarData(24), nullptr);
    EXPECT_EQ(holder->GetItemCarData(-1), nullptr);

    const auto& w = holder->characterCustomData;
    const std::pair<ItemType, const std::vector<CharacterItem>*> lists[] = {
        {ItemType::Glasses, &w.glasses}, {ItemType::Hair, &w.hair},           {ItemType::Set, &w.set},
        {ItemType::Shirt, &w.shirt},     {ItemType::Mask, &w.mask},           {ItemType::Pants, &w.pants},
        {ItemType::Shoes, &w.shoes},     {ItemType::HairColor, &w.hairColor},
    };
    // Addresses are compared, not contents: the lookup must return the holder's own list, so the
    // result is usable only as long as the holder is.
    for (const auto& [type, list] : lists) EXPECT_EQ(holder->GetCharItemArray(type), list) << EnumName(type);
    // Kinds without a wardrobe list give null, including garage kinds such as Tire and Skin.
    for (ItemType other : {ItemType::None, ItemType::Car, ItemType::Tire, ItemType::Skin, ItemType::Light}) {
        EXPECT_EQ(holder->GetCharItemArray(other), nullptr) << EnumName(other);
    }
}

}  // namespace
