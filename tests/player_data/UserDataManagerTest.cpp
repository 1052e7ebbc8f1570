/*
 * Checks the player-record service against a real database in a temporary folder. The tests
 * compare two views of the same data: userData() is the record in memory, and Stored() is read
 * back from the database, so a change that is only held can be told from one that is stored.
 * Relaunch destroys the service, reopens the stores and creates a new service, so whatever
 * survives it came from the database. Several tests run a table of cases, where small functions
 * pick the setter, the event or the field that belongs to each row.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "platform/engine/GameObject.h"
#include "tests/player_data/PlayerDataWorld.h"

using Base::Korvath::UserData;

namespace {

class UserDataManagerTest : public PlayerDataWorld {
  protected:
    // A service for a player past the first-run car choice.
    UserDataManager* StartChosen() {
        // The flag changes what the service answers: while it is 0, the current car reads as the
        // try-out car whatever the record says. Tests that check the real current car or its parts
        // need it set.
        PlayerPreb::SetFirstTimeTryCar(1);
        return AddService();
    }
};

// --- Lifetime ---

TEST_F(UserDataManagerTest, AFirstLaunchStoresTheNewPlayerRecordAtOnce) {
    EXPECT_FALSE(StoredText());
    UserDataManager* service = AddService();
    EXPECT_EQ(UserDataManager::Instance.get(), service);
    EXPECT_EQ(Stored(), UserData());
    EXPECT_EQ(service->userData(), UserData());
    // A missing record is the normal state of a first launch, so it must not be logged as a
    // problem.
    EXPECT_TRUE(world_.log().AllLines().empty());
}

TEST_F(UserDataManagerTest, TheNextLaunchPlaysOnTheStoredProgress) {
    // SetUserCoin adds its argument to the balance rather than replacing it: a new player's 2000
    // plus 250 gives 2250.
    StartChosen()->SetUserCoin(250);
    UserDataManager* next = Relaunch();
    EXPECT_EQ(next->GetUserCoin(), 2250);
    EXPECT_EQ(Stored().coin, 2250);
}

TEST_F(UserDataManagerTest, TheServiceSurvivesSceneLoadsAndADuplicateLeavesTheRecordAlone) {
    UserDataManager* first = StartChosen();
    // This equip is a marker. If the duplicate reloaded the record, the tyre in memory would fall
    // back to 0, and if it stored its own or the first one's state, the stored record could show
    // it.
    first->SetCurrentItemUserUse(ItemType::Tire, 3);  // in memory only, for now
    ASSERT_TRUE(world_.engine().LoadSceneImmediate("Garage"));
    world_.Frame();
    EXPECT_EQ(UserDataManager::Instance.get(), first);

    engine::Handle<engine::GameObject> duplicate = &AddService("Duplicate")->gameObject();
    world_.Frame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(UserDataManager::Instance.get(), first);
    // The duplicate neither reloaded nor stored: the equip is still only in the first one's memory.
    EXPECT_EQ(first->GetCurrentItemUserUse(ItemType::Tire), 3);
    EXPECT_EQ(Stored().cars[0].tireID, 0);
}

TEST_F(UserDataManagerTest, ADestroyedServiceCountsAsAbsentAndTheNextOneLoadsTheRecord) {
    UserDataManager* first = StartChosen();
    first->SetUserGem(9);
    world_.engine().Destroy(&first->gameObject());
    // Destruction takes effect with the frame. After it, Instance reads as empty, so the next
    // service can take the place instead of being treated as a duplicate.
    world_.Frame();
    EXPECT_FALSE(UserDataManager::Instance);

    UserDataManager* next = AddService();
    EXPECT_EQ(UserDataManager::Instance.get(), next);
    EXPECT_EQ(next->GetUserGem(), 9);
}

// --- Currencies ---

TEST_F(UserDataManagerTest, CurrencyListenersHearTheChangeBeforeItIsStored) {
    struct Case {
        const char* name;
        std::function<engine::Event<int, int>&(UserDataManager&)> event;
        std::function<void(UserDataManager&, int)> change;
        std::function<int(const UserData&)> stored;
        int start, amount, expectedNew;
    };
    // The last three numbers of a row are the starting balance, the amount added and the expected
    // result. 2000 - 2500 gives -500, since a debt is allowed, while 2000 + 2147483647 would pass
    // the largest int by 2000 and is held at 2147483647.
    const Case cases[] = {{"coin", [](UserDataManager & s) -> auto& {return s.OnCoinChanged;
}
, [](UserDataManager& s, int v) { s.SetUserCoin(v); }, [](const UserData& d) { return d.coin; }, 2000, -500,
    1500
}  // namespace
, {"gem", [](UserDataManager& s) -> auto& {return s.OnGemChanged;
}
, [](UserDataManager& s, int v) { s.SetUserGem(v); }, [](const UserData& d) { return d.gem; }, 0, 30, 30
}
,
    // The setters never refuse: callers ask IsEnough first.
    {"coin overspent", [](UserDataManager& s) -> auto& {return s.OnCoinChanged;
}
, [](UserDataManager& s, int v) { s.SetUserCoin(v); }, [](const UserData& d) { return d.coin; }, 2000, -2500,
    -500
}
,
    // A balance held at the top instead of wrapping round into a debt.
    {"coin at the top", [](UserDataManager& s) -> auto& {return s.OnCoinChanged;
}
, [](UserDataManager& s, int v) { s.SetUserCoin(v); }, [](const UserData& d) { return d.coin; }, 2000,
    2147483647, 2147483647
}
,
}
;
for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the record deleted, the relaunch starts a new player, so each row begins from 2000
    // coins and 0 gems whatever the row before it did.
    saves_->Delete("user_data");
    UserDataManager* service = Relaunch();
    // Each listener note says what the store held while the listener ran.
    std::vector<std::string> heard;
    // The listener reads the database while it runs. For the first row it notes "2000->1500
    // stored:2000", which shows that the store happens after the listeners. Comparing with a
    // one-element list also proves that the event fires once per change.
    c.event(*service).Add([&](int previous, int next) {
        heard.push_back(std::to_string(previous) + "->" + std::to_string(next) +
                        " stored:" + std::to_string(c.stored(Stored())));
    });
    c.change(*service, c.amount);
    EXPECT_EQ(heard, std::vector<std::string>{std::to_string(c.start) + "->" + std::to_string(c.expectedNew) +
                                              " stored:" + std::to_string(c.start)});
    EXPECT_EQ(c.stored(Stored()), c.expectedNew);
}
}

TEST_F(UserDataManagerTest, EnoughTestsCompareWithWhatIsOwned) {
    UserDataManager* s = StartChosen();
    s->SetUserGem(5);
    // Distances add up: 2.5 + 0.5 is exactly 3.0 in a float, so the test with 3.0 below can rely
    // on equality. Owning exactly the amount asked for counts as enough.
    s->SetUserKm(2.5f);
    s->SetUserKm(0.5f);
    EXPECT_FLOAT_EQ(s->GetUserKm(), 3.0f);
    EXPECT_TRUE(s->IsEnoughCoin(2000));
    EXPECT_FALSE(s->IsEnoughCoin(2001));
    EXPECT_TRUE(s->IsEnoughGem(5));
    EXPECT_FALSE(s->IsEnoughGem(6));
    EXPECT_TRUE(s->IsEnoughKm(3.0f));
    EXPECT_FALSE(s->IsEnoughKm(3.01f));
    EXPECT_FLOAT_EQ(Stored().km, 3.0f);
}

TEST_F(UserDataManagerTest, ADistanceThatIsNotANumberIsNotAdded) {
    UserDataManager* s = StartChosen();
    s->SetUserKm(4);
    // A NaN added once would stay in the sum for good and make every comparison false, and an
    // infinite sum would make any distance affordable. Both are refused and logged with the same
    // line, hence the count of 2.
    s->SetUserKm(std::numeric_limits<float>::quiet_NaN());
    s->SetUserKm(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(s->GetUserKm(), 4.0f);
    EXPECT_FLOAT_EQ(Stored().km, 4.0f);
    EXPECT_TRUE(s->IsEnoughKm(4));
    EXPECT_EQ(world_.log().Count("UserDataManager: a distance that is not a number was not added"), 2);
}

// --- What stores at once ---

TEST_F(UserDataManagerTest, ChangesThatStoreAtOnceAndChangesThatWaitForTheNextStore) {
    struct Case {
        const char* name;
        std::function<void(UserDataManager&)> change;
        bool storesAtOnce;
    };
    const Case cases[] = {
        {"SetUserCoin", [](UserDataManager& s) { s.SetUserCoin(1); }, true},
        {"SetUserGem", [](UserDataManager& s) { s.SetUserGem(1); }, true},
        {"SetUserKm", [](UserDataManager& s) { s.SetUserKm(1); }, true},
        {"UnlockItem", [](UserDataManager& s) { s.UnlockItem(ItemType::Rim, 2); }, true},
        {"SetCarUpgrade", [](UserDataManager& s) { s.SetCarUpgrade(UpgradeType::Accel, 0); }, true},
        {"SetMissionLevel", [](UserDataManager& s) { s.SetMissionLevel(MissionType::Rada, 2); }, true},
        {"SetCarHp", [](UserDataManager& s) { s.SetCarHp(0, 40); }, true},
        {"SetClaimAchievement", [](UserDataManager& s) { s.SetClaimAchievement(1, true); }, true},
        {"SetCurrentItemUserUse", [](UserDataManager& s) { s.SetCurrentItemUserUse(ItemType::Tire, 3); },
         false},
        {"GetCollectItemTime", [](UserDataManager& s) { s.GetCollectItemTime(CollectItemType::Gem, 4, 0); },
         false},
        {"SetCollectItemTime",
         [](UserDataManager& s) {
             // Reporting a time changes only an entry that exists, so the first ask creates it.
             // The store in between puts that entry in the database with time 0, leaving the 90
             // seconds as the only difference the case can show.
             s.GetCollectItemTime(CollectItemType::Gem, 4, 0);
             s.SaveData();
             s.SetCollectItemTime(CollectItemType::Gem, 4, 90);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saves_->Delete("user_data");
        UserDataManager* s = Relaunch();
        // The relaunch has just stored a new player's record, so there is always a text to compare
        // with.
        const std::string before = *StoredText();
        c.change(*s);
        const std::string afterChange = *StoredText();
        s->SaveData();  // as the city controller does when it is disabled
        const std::string afterStore = *StoredText();
        EXPECT_EQ(afterStore, engine::RecordWriter::Write(s->userData()).dump());
        // If the setter stored at once, the explicit store adds nothing and both texts match. If
        // it only changed memory, the text after the change is still the old one and must differ.
        if (c.storesAtOnce) {
            EXPECT_EQ(afterChange, afterStore);
        } else {
            EXPECT_NE(afterChange, afterStore);
        }
        // Guards the table itself: a change that did nothing would pass the equality check above
        // without proving anything.
        EXPECT_NE(before, afterStore);
    }
}

// --- Items ---

TEST_F(UserDataManagerTest, TheTryOutCarAndPartsAnswerUntilAFirstCarIsChosen) {
    PlayerPreb::SetFirstTimeTryCar(0);
    UserDataManager* s = AddService();
    // Both unlocks are written to the record even during the try-out: car 4 becomes current and
    // rim 6 goes onto it. The service only answers differently when asked, so this progress shows
    // once the flag is set.
    s->UnlockItem(ItemType::Car, 4);
    s->UnlockItem(ItemType::Rim, 6);
    const std::pair<ItemType, int> tryOut[] = {{ItemType::DishBrake, 8}, {ItemType::Tire, 11},
                                               {ItemType::Rim, 14},      {ItemType::Smoke, 10},
                                               {ItemType::Color, 9},     {ItemType::Skin, 17}};
    EXPECT_EQ(s->GetCurrentItemUserUse(ItemType::Car), 10);
    for (const auto& [type, part] : tryOut) EXPECT_EQ(s->GetItemFollowCar(type, 4), part) << EnumName(type);
    EXPECT_EQ(s->GetCurrentItemUserUse(ItemType::Rim), 6);  // only the car itself is answered for
    // For kinds that are not parts of a car, the id passed in comes straight back, during the
    // try-out too.
    EXPECT_EQ(s->GetItemFollowCar(ItemType::Car, 4), 4);
    EXPECT_EQ(s->GetItemFollowCar(ItemType::Shoes, 4), 4);

    // Nothing is reloaded here. The flag is looked at on each call, so the same service now
    // answers from the record: car 4 with the rim 6 unlocked above, and its starting colour 18 and
    // smoke 1.
    PlayerPreb::SetFirstTimeTryCar(1);
    EXPECT_EQ(s->GetCurrentItemUserUse(ItemType::Car), 4);
    EXPECT_EQ(s->GetItemFollowCar(ItemType::Rim, 4), 6);
    EXPECT_EQ(s->GetItemFollowCar(ItemType::Color, 4), 18);
    EXPECT_EQ(s->GetItemFollowCar(ItemType::Smoke, 4), 1);
    EXPECT_EQ(s->GetItemFollowCar(ItemType::Rim, 99), 0);
}

TEST_F(UserDataManagerTest, EveryKindIsEquippedAndUnlockedInItsOwnPlace) {
    struct Case {
        ItemType type;
        std::function<int(const UserData&)> equipped;
        std::function<const std::vector<UserItemBaseData>&(const UserData&)> owned;
    };
    // Car parts on car 5, the current car.
    const Case cases[] = {{ItemType::DishBrake, [](const UserData& d) { return d.cars[5].dishBrakeID; },
                           [](const UserData& d) -> auto& {return d.cars[5].dishBrakes;
}
}
, {ItemType::Tire, [](const UserData& d) { return d.cars[5].tireID; },
   [](const UserData& d) -> auto& {return d.cars[5].tires;
}
}
, {ItemType::Rim, [](const UserData& d) { return d.cars[5].rimID; },
   [](const UserData& d) -> auto& {return d.cars[5].rims;
}
}
, {ItemType::Smoke, [](const UserData& d) { return d.cars[5].smokeID; },
   [](const UserData& d) -> auto& {return d.cars[5].smoke;
}
}
, {ItemType::Color, [](const UserData& d) { return d.cars[5].colorID; },
   [](const UserData& d) -> auto& {return d.cars[5].color;
}
}
, {ItemType::Skin, [](const UserData& d) { return d.cars[5].skinID; },
   [](const UserData& d) -> auto& {return d.cars[5].skin;
}
}
, {ItemType::Glasses, [](const UserData& d) { return d.character.glassesID; },
   [](const UserData& d) -> auto& {return d.character.glasses;
}
}
, {ItemType::Hair, [](const UserData& d) { return d.character.hairID; },
   [](const UserData& d) -> auto& {return d.character.hair;
}
}
, {ItemType::Set, [](const UserData& d) { return d.character.setID; },
   [](const UserData& d) -> auto& {return d.character.set;
}
}
, {ItemType::Shirt, [](const UserData& d) { return d.character.shirtID; },
   [](const UserData& d) -> auto& {return d.character.shirt;
}
}
, {ItemType::Mask, [](const UserData& d) { return d.character.maskID; },
   [](const UserData& d) -> auto& {return d.character.mask;
}
}
, {ItemType::Pants, [](const UserData& d) { return d.character.pantID; },
   [](const UserData& d) -> auto& {return d.character.pant;
}
}
, {ItemType::Shoes, [](const UserData& d) { return d.character.shoesID; },
   [](const UserData& d) -> auto& {return d.character.shoes;
}
}
, {ItemType::HairColor, [](const UserData& d) { return d.character.hairColorID; },
   [](const UserData& d) -> auto& {return d.character.hairColor;
}
}
,
}
;
UserDataManager* s = StartChosen();
// Parts are equipped on the current car, so car 5 has to be current for the rows that read
// cars[5].
s->UnlockItem(ItemType::Car, 5);
for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    EXPECT_FALSE(s->IsItemUnlocked(c.type, 23));
    EXPECT_EQ(s->GetUserItemData(c.type, 23), nullptr);
    // Some lists start with an entry, such as a car's first colour, so the count is compared with
    // what was there before instead of with zero.
    const std::size_t ownedBefore = c.owned(s->userData()).size();

    // Two different ids keep the steps apart: 21 is only equipped and 23 is unlocked, so a
    // leftover 21 after the unlock would show that unlocking did not equip.
    s->SetCurrentItemUserUse(c.type, 21);
    EXPECT_EQ(c.equipped(s->userData()), 21);
    EXPECT_EQ(s->GetCurrentItemUserUse(c.type), 21);
    EXPECT_FALSE(s->IsItemUnlocked(c.type, 21));  // equipping is not owning

    s->UnlockItem(c.type, 23);
    EXPECT_EQ(c.equipped(s->userData()), 23);
    EXPECT_TRUE(s->IsItemUnlocked(c.type, 23));
    ASSERT_NE(s->GetUserItemData(c.type, 23), nullptr);
    EXPECT_EQ(s->GetUserItemData(c.type, 23)->id, 23);
    // Unlocking again is not refused: the entry is listed twice.
    s->UnlockItem(c.type, 23);
    EXPECT_EQ(c.owned(s->userData()).size(), ownedBefore + 2);
    // The unlock went out with the equip.
    EXPECT_EQ(c.equipped(Stored()), 23);
    EXPECT_EQ(c.owned(Stored()).size(), ownedBefore + 2);
}
// Car parts are another car's own: car 6 has none of them.
EXPECT_EQ(s->GetItemFollowCar(ItemType::Rim, 6), 0);
// The rim goes by the car asked about, not by the current one: car 5 has the 23 unlocked above,
// and car 6 still has its starting 0.
EXPECT_EQ(s->GetItemFollowCar(ItemType::Rim, 5), 23);
}

TEST_F(UserDataManagerTest, UnlockingACarMakesItOwnedAndCurrentAndStoresBoth) {
    UserDataManager* s = StartChosen();
    EXPECT_FALSE(s->IsItemUnlocked(ItemType::Car, 7));
    // Cars differ from parts here: the record lists every car with an unlocked flag, while a
    // part's list gains an entry only when it is unlocked. A non-null result for a car therefore
    // does not mean it is owned; IsItemUnlocked answers that.
    ASSERT_NE(s->GetUserItemData(ItemType::Car, 7), nullptr);  // a locked car is still found
    EXPECT_EQ(s->GetUserItemData(ItemType::Car, 7)->id, 7);
    s->UnlockItem(ItemType::Car, 7);
    EXPECT_TRUE(s->IsItemUnlocked(ItemType::Car, 7));
    EXPECT_EQ(s->GetCurrentItemUserUse(ItemType::Car), 7);
    EXPECT_TRUE(Stored().cars[7].isUnlocked);
    EXPECT_EQ(Stored().currentCar, 7);
    EXPECT_EQ(s->GetDefaultColor(7), 13);

    // Parts now go on car 7; a colour bought later does not change the car's first colour.
    s->UnlockItem(ItemType::Color, 5);
    // The repeated purchase leaves three entries on car 7, its first colour plus two of colour 5.
    // The default stays 13 although colorID is now 5, so it does not follow the equipped colour.
    // Car 0 keeps its single entry because it is no longer current.
    s->UnlockItem(ItemType::Color, 5);
    EXPECT_EQ(s->userData().cars[7].colorID, 5);
    EXPECT_EQ(s->userData().cars[7].color.size(), 3u);
    EXPECT_EQ(s->GetDefaultColor(7), 13);
    EXPECT_EQ(s->userData().cars[0].color.size(), 1u);

    // A car the record does not hold is neither owned nor equipped.
    s->UnlockItem(ItemType::Car, 40);
    EXPECT_EQ(s->GetCurrentItemUserUse(ItemType::Car), 7);
    EXPECT_EQ(s->GetUserItemData(ItemType::Car, 40), nullptr);
    EXPECT_EQ(s->GetDefaultColor(40), 0);
    EXPECT_EQ(s->GetUserCarList().size(), 24u);
}

TEST_F(UserDataManagerTest, KindsWithoutAPlaceReadAsNothingAndOnlyStore) {
    UserDataManager* s = StartChosen();
    // A waiting change makes a store visible: without one, the stored record would look the same
    // whether or not the calls below store.
    s->SetCurrentItemUserUse(ItemType::Tire, 3);  // waits for the next store
    const UserData before = s->userData();
    for (ItemType type : {ItemType::None, ItemType::Brake, ItemType::Light}) {
        SCOPED_TRACE(EnumName(type));
        EXPECT_EQ(s->GetCurrentItemUserUse(type), 0);
        EXPECT_EQ(s->GetUserItemData(type, 0), nullptr);
        EXPECT_FALSE(s->IsItemUnlocked(type, 0));
        // A kind without a place hands back the id it was given, here 3, rather than 0 as the
        // other reads do.
        EXPECT_EQ(s->GetItemFollowCar(type, 3), 3);
        s->SetCurrentItemUserUse(type, 4);
        s->UnlockItem(type, 4);
        EXPECT_EQ(s->userData(), before);
    }
    EXPECT_EQ(Stored(), before);  // the unlock still stored the waiting tyre
}

TEST_F(UserDataManagerTest, WardrobeChoicesSetWhichPiecesTheDriverWears) {
    struct Case {
        ItemType type;
        int usingGlass, usingSet;  // what the preferences read afterwards, from glasses 0 / set 1
    };
    // Glasses turn the glasses preference on, and a shirt or pants turn the full set off, as
    // separate clothes replace it. The other kinds leave the pair at 0 and 1.
    const Case cases[] = {
        {ItemType::Glasses, 1, 1}, {ItemType::Mask, 0, 1},      {ItemType::Set, 0, 1},
        {ItemType::Shirt, 0, 0},   {ItemType::Pants, 0, 0},     {ItemType::Hair, 0, 1},
        {ItemType::Shoes, 0, 1},   {ItemType::HairColor, 0, 1}, {ItemType::Tire, 0, 1},
    };
    UserDataManager* s = StartChosen();
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        // The preferences outlive a row, so both are put back before each case.
        PlayerPreb::SetUsingGlass(0);
        PlayerPreb::SetUsingSet(1);
        s->SetCurrentItemUserUse(c.type, 2);
        EXPECT_EQ(PlayerPreb::UsingGlass(), c.usingGlass);
        EXPECT_EQ(PlayerPreb::UsingSet(), c.usingSet);
    }
    // The Set row above starts from 1 and so cannot tell a write from no change. Starting from 0
    // shows that the preference is really switched on.
    PlayerPreb::SetUsingSet(0);
    s->UnlockItem(ItemType::Set, 3);  // unlocking equips, so it chooses too
    EXPECT_EQ(PlayerPreb::UsingSet(), 1);
}

// --- Upgrades, missions, health, achievements ---

TEST_F(UserDataManagerTest, UpgradesMissionLevelsAndHealthGoToTheirOwnFields) {
    UserDataManager* s = StartChosen();
    const std::pair<UpgradeType, int UserCarData::*> upgrades[] = {
        {UpgradeType::Speed, &UserCarData::topSpeedLv},
        {UpgradeType::Accel, &UserCarData::accelLv},
        {UpgradeType::Handling, &UserCarData::handlingLv},
        {UpgradeType::Nitro, &UserCarData::nitroLv}};
    int times = 0;
    for (const auto& [type, field] : upgrades) {
        ++times;
        // Each call raises the level by one, and each kind is raised a different number of times,
        // from 1 for speed to 4 for nitro. A kind written to another's field would show a wrong
        // count. Car 3 is neither current nor unlocked: upgrades go by the car id alone.
        for (int i = 0; i < times; ++i) s->SetCarUpgrade(type, 3);
        EXPECT_EQ(s->GetCarUpgrade(type, 3), times) << EnumName(type);
        EXPECT_EQ(Stored().cars[3].*field, times) << EnumName(type);
        EXPECT_EQ(s->GetCarUpgrade(type, 4), 0);
        EXPECT_EQ(s->GetCarUpgrade(type, 30), 0);
    }
    const UserData upgraded = s->userData();
    // Neither an unknown kind nor a car the record does not hold may change anything, so the whole
    // record is compared.
    s->SetCarUpgrade(UpgradeType::None, 3);
    s->SetCarUpgrade(UpgradeType::Speed, 30);
    EXPECT_EQ(s->userData(), upgraded);
    EXPECT_EQ(s->GetCarUpgrade(UpgradeType::None, 3), 0);

    const std::pair<MissionType, int UserData::*> missions[] = {
        {MissionType::CatchRob, &UserData::catchRopLevelID},
        {MissionType::RopeBank, &UserData::bankRopLevelID},
        {MissionType::Shipper, &UserData::shipperLevelID},
        {MissionType::Rada, &UserData::radaLevelID},
        {MissionType::MegaRamp, &UserData::megaRampLevelID},
        {MissionType::ZigZag, &UserData::zigzagLevelID}};
    int level = 10;
    for (const auto& [type, field] : missions) {
        // Unlike upgrades, the level is set to the value given. The values run from 11 to 16, one
        // per mission, so two missions sharing a field would be noticed.
        s->SetMissionLevel(type, ++level);
        EXPECT_EQ(s->GetMissionLevel(type), level) << EnumName(type);
        EXPECT_EQ(Stored().*field, level) << EnumName(type);
    }
    const UserData levelled = s->userData();
    s->SetMissionLevel(MissionType::None, 99);
    EXPECT_EQ(s->userData(), levelled);
    EXPECT_EQ(s->GetMissionLevel(MissionType::None), 0);

    s->SetCarHp(9, 35);
    EXPECT_EQ(s->GetCarHp(9), 35);
    EXPECT_EQ(s->GetCarHp(8), 100);
    EXPECT_EQ(Stored().cars[9].hp, 35);
    // Health for an unknown car is dropped and reads as 0 instead of adding a car, while car 8,
    // never written, reads the full 100.
    s->SetCarHp(77, 1);
    EXPECT_EQ(s->GetCarHp(77), 0);
    EXPECT_EQ(s->userData().cars.size(), 24u);
}

TEST_F(UserDataManagerTest, AchievementClaimsAddAnEntryOnceAndThenChangeIt) {
    UserDataManager* s = StartChosen();
    EXPECT_FALSE(s->GetClaimAchievement(4));
    s->SetClaimAchievement(3, true);
    EXPECT_TRUE(s->GetClaimAchievement(3));
    EXPECT_FALSE(s->GetClaimAchievement(4));
    // An unclaimed state still adds an entry for a new id, whereas the next call changes the entry
    // of id 3 in place. The stored list therefore keeps two entries in the order they were first
    // set: 3, then 5.
    s->SetClaimAchievement(5, false);
    s->SetClaimAchievement(3, false);
    EXPECT_FALSE(s->GetClaimAchievement(3));
    EXPECT_EQ(Stored().achievements, (std::vector<UserAchievementData>{UserAchievementData(3, false),
                                                                       UserAchievementData(5, false)}));
}

// --- Pick-up cool-downs ---

// Stands in for a city pick-up: the service reads its kind, id and remaining seconds.
struct FakePickup {
    // The service cannot know this type, so the calls that take a pick-up must be generic, and
    // these three field names have to match the ones they read.
    CollectItemType collectItemType;
    int id;
    int currentTime;
};

TEST_F(UserDataManagerTest, PickUpCoolDownsAreKeptPerKindAndId) {
    UserDataManager* s = StartChosen();
    const std::pair<CollectItemType, std::vector<CollectItemData> UserData::*> lists[] = {
        {CollectItemType::Nitro, &UserData::nitros},
        {CollectItemType::MoutainMoney, &UserData::moutainMoneys},
        {CollectItemType::Gem, &UserData::gems},
        {CollectItemType::Mission, &UserData::mission}};
    for (const auto& [type, list] : lists) {
        SCOPED_TRACE(static_cast<int>(type));
        FakePickup pickup{type, 6, 0};
        EXPECT_EQ(s->GetCollectItemTime(pickup), 0);
        EXPECT_EQ(s->GetCollectItemTime(pickup), 0);  // a second ask adds nothing
        pickup.currentTime = 75;
        s->SetCollectItemTime(pickup);
        // This pick-up carries 0 seconds of its own, so the 75 can only come from the record,
        // found by kind and id. That is how a rebuilt city picks up an old cool-down.
        EXPECT_EQ(s->GetCollectItemTime(FakePickup{type, 6, 0}), 75);
        EXPECT_EQ(s->userData().*list, std::vector<CollectItemData>{CollectItemData(6, 75)});
        // A pick-up that never asked is not recorded by reporting its time.
        s->SetCollectItemTime(FakePickup{type, 8, 30});
        EXPECT_EQ((s->userData().*list).size(), 1u);
    }
    const UserData before = s->userData();
    // Repair points have no list in the record: asking gives 0 even though the pick-up says 50,
    // and neither asking nor reporting leaves an entry behind.
    EXPECT_EQ(s->GetCollectItemTime(FakePickup{CollectItemType::FixCar, 1, 50}), 0);
    s->SetCollectItemTime(FakePickup{CollectItemType::FixCar, 1, 50});
    EXPECT_EQ(s->userData(), before);
}

}  // namespace
