#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "platform/engine/Log.h"
#include "tests/player_data/PlayerDataWorld.h"

using Base::Korvath::UserData;

namespace {

// A player's save that this build cannot read: a field of the wrong kind deep inside a car.
const std::string kDamaged =
    R"({"coin":91500,"gem":40,"km":812.5,"currentCar":6,"cars":[{"id":6,"isUnlocked":true,"hp":"full"}]})";
// The key the save store copies it to at the fixture's local time.
const std::string kBackupKey = "user_data.unreadable-20240506-070809";

const std::string kHeldBackLine =
    "UserDataManager: the new player record is not stored yet: the saved one could not be read and nothing "
    "has changed since";
const std::string kStoredOverLine =
    "UserDataManager: stored the new player record under \"user_data\" over the one that could not be read; "
    "that one is kept under \"" +
    kBackupKey + "\"";

class UnreadableRecordTest : public PlayerDataWorld {
  protected:
    UnreadableRecordTest() {
        PlayerPreb::SetFirstTimeTryCar(1);
        EXPECT_TRUE(saves_->SaveText("user_data", kDamaged));
    }
};

TEST_F(UnreadableRecordTest, StartUpKeepsTheDamagedRecordAndItsCopyAndPlaysOnANewOne) {
    UserDataManager* s = AddService();
    EXPECT_EQ(StoredText(), kDamaged);
    EXPECT_EQ(saves_->LoadText(kBackupKey), kDamaged);
    EXPECT_TRUE(s->isHoldingUnreadableRecord());
    EXPECT_EQ(s->userData(), UserData());
    EXPECT_EQ(s->GetUserCoin(), 2000);
    EXPECT_EQ(
        world_.log().Lines(engine::LogLevel::Error),
        (std::vector<std::string>{
            "Saved data of \"user_data\" could not be read (field \"cars\": item 0: field \"hp\": expected a "
            "whole number); a copy is kept under \"" +
                kBackupKey + "\"",
            "UserDataManager: the saved player record could not be read (field \"cars\": item 0: field "
            "\"hp\": expected a whole number); it stays in place, with a copy under \"" +
                kBackupKey +
                "\", and play goes on with a new record that is stored only once the player changes "
                "something"}));
}

TEST_F(UnreadableRecordTest, NothingIsStoredOverItUntilThePlayerChangesSomething) {
    UserDataManager* s = AddService();
    // What runs without the player doing anything: the city's stores, pick-ups reporting their times, the
    // car writing back its unchanged health, no distance driven, a zero reward.
    s->SaveData();
    s->GetCollectItemTime(CollectItemType::Nitro, 3, 0);
    s->SetCollectItemTime(CollectItemType::Nitro, 3, 0);
    s->SetCarHp(0, 100);
    s->SetUserKm(0);
    s->SetUserCoin(0);
    s->SetMissionLevel(MissionType::Rada, 0);
    s->SetCurrentItemUserUse(ItemType::Car, 0);
    s->SaveData();
    EXPECT_EQ(StoredText(), kDamaged);
    EXPECT_TRUE(s->isHoldingUnreadableRecord());
    EXPECT_EQ(world_.log().Count(kHeldBackLine), 6);  // one per store asked for
    EXPECT_FALSE(world_.log().Contains(kStoredOverLine));

    // A relaunch meets the same damaged record and does not copy it again.
    s = Relaunch();
    EXPECT_EQ(StoredText(), kDamaged);
    EXPECT_FALSE(saves_->Exists(kBackupKey + "-2"));
}

TEST_F(UnreadableRecordTest, TheFirstChangeStoresTheNewRecordOverItUnderAClearLine) {
    struct Case {
        const char* name;
        void (*change)(UserDataManager&);
        bool storesAtOnce;
    };
    const Case cases[] = {
        {"coins", [](UserDataManager& s) { s.SetUserCoin(500); }, true},
        {"distance", [](UserDataManager& s) { s.SetUserKm(1.5f); }, true},
        {"unlock", [](UserDataManager& s) { s.UnlockItem(ItemType::Car, 2); }, true},
        {"damage", [](UserDataManager& s) { s.SetCarHp(0, 60); }, true},
        // Changes that wait for the next store count too, and go out with it.
        {"equip", [](UserDataManager& s) { s.SetCurrentItemUserUse(ItemType::Shoes, 3); }, false},
        {"pick-up taken",
         [](UserDataManager& s) {
             s.GetCollectItemTime(CollectItemType::Gem, 1, 0);
             s.SetCollectItemTime(CollectItemType::Gem, 1, 120);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(saves_->SaveText("user_data", kDamaged));
        UserDataManager* s = Relaunch();
        world_.log().Clear();
        c.change(*s);
        if (!c.storesAtOnce) {
            EXPECT_EQ(StoredText(), kDamaged);
            s->SaveData();  // the city controller's store
        }
        EXPECT_FALSE(s->isHoldingUnreadableRecord());
        EXPECT_EQ(Stored(), s->userData());
        EXPECT_EQ(world_.log().Lines(engine::LogLevel::Warning), std::vector<std::string>{kStoredOverLine});
        EXPECT_EQ(saves_->LoadText(kBackupKey), kDamaged);

        // From then on it is an ordinary record: stored on every change, read at the next launch.
        s->SetUserGem(3);
        EXPECT_EQ(Stored().gem, 3);
        EXPECT_EQ(world_.log().Count(kStoredOverLine), 1);
        const UserData played = s->userData();
        s = Relaunch();
        EXPECT_FALSE(s->isHoldingUnreadableRecord());
        EXPECT_EQ(s->userData(), played);
    }
}

TEST_F(UnreadableRecordTest, CoinListenersStillHearTheChangeBeforeItIsStored) {
    UserDataManager* s = AddService();
    std::vector<std::string> stored;
    s->OnCoinChanged.Add([&](int, int) { stored.push_back(*StoredText()); });
    s->SetUserCoin(-100);
    EXPECT_EQ(stored, std::vector<std::string>{kDamaged});
    EXPECT_EQ(Stored().coin, 1900);
}

// When even the database cannot be read at launch, the store makes no copy. The record may be anything, so
// it is only stored over once a copy of it exists.
class UnreachableRecordTest : public PlayerDataWorld {
  protected:
    void HideSaves() { ASSERT_TRUE(database_->Exec("ALTER TABLE saves RENAME TO saves_hidden")); }
    void ShowSaves() { ASSERT_TRUE(database_->Exec("ALTER TABLE saves_hidden RENAME TO saves")); }
};

TEST_F(UnreachableRecordTest, ARecordThatReadsAgainLaterIsNotReplacedByTheNewOne) {
    UserData played;
    played.coin = 77777;
    ASSERT_TRUE(saves_->Save("user_data", played));
    HideSaves();
    UserDataManager* s = AddService();
    EXPECT_TRUE(s->isHoldingUnreadableRecord());
    EXPECT_TRUE(world_.log().Contains(
        "UserDataManager: the saved player record could not be read (the database could not be read) and no "
        "copy of it could be made; it stays in place and play goes on with a new record"));
    ShowSaves();
    s->SetUserCoin(10);
    EXPECT_EQ(Stored(), played);
    EXPECT_TRUE(world_.log().Contains(
        "UserDataManager: the new player record is not stored: the saved one can be read now and storing "
        "would replace it"));
}

TEST_F(UnreachableRecordTest, ADamagedRecordIsCopiedBeforeTheFirstStore) {
    ASSERT_TRUE(saves_->SaveText("user_data", kDamaged));
    HideSaves();
    UserDataManager* s = AddService();
    s->SetUserCoin(10);  // still unreachable: nothing can be copied, so nothing is stored
    EXPECT_TRUE(
        world_.log().Contains("UserDataManager: the new player record is not stored: the saved one could not "
                              "be read and no copy of "
                              "it could be made, so storing would lose it"));
    ShowSaves();
    EXPECT_EQ(StoredText(), kDamaged);

    s->SetUserCoin(10);
    EXPECT_EQ(saves_->LoadText(kBackupKey), kDamaged);
    EXPECT_EQ(Stored().coin, 2020);
    EXPECT_TRUE(world_.log().Contains(kStoredOverLine));
}

}  // namespace
