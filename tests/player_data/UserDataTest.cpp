/*
 * Pins the player record from several sides: the values a new one starts with, the exact text it
 * is stored as, the trip through the save store, and the calls that add pieces or cars to it. The
 * first two tests share the colour table, so the record in memory and its stored text are held to
 * the same colours. Lists are compared as plain id sequences through Ids, with AllOwned covering
 * the ownership flags that Ids drops. The store tests save first and then read back through the
 * fixture, while the others work on objects in memory alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/UserData.h"
#include "platform/save/RecordWriter.h"
#include "tests/player_data/PlayerDataWorld.h"

using Base::Korvath::UserData;

namespace {

// The colour each car of a new record is painted in, by car id, as the garage screens expect them.
const int kNewCarColours[24] = {2, 17, 13, 12, 18, 7,  6, 13, 12, 19, 12, 7,
                                5, 11, 7,  19, 6,  18, 6, 17, 13, 6,  12, 19};

// Keeps list order and repeats, so a comparison with the result also fails on a reordered or
// doubled piece.
std::vector<int> Ids(const std::vector<UserItemBaseData>& list) {
    std::vector<int> ids;
    for (const auto& e : list) ids.push_back(e.id);
    return ids;
}

// An empty list counts as all owned, so callers pair this with an Ids check that shows which
// pieces are there.
bool AllOwned(const std::vector<UserItemBaseData>& list) {
    for (const auto& e : list)
        if (!e.isUnlocked) return false;
    return true;
}

TEST(UserDataTest, ANewPlayerStartsWithTheDefaults) {
    const UserData d;
    EXPECT_EQ(d.coin, 2000);
    EXPECT_EQ(d.gem, 0);
    EXPECT_EQ(d.km, 0.0f);
    EXPECT_EQ(d.currentCar, 0);
    for (int level : {d.radaLevelID, d.shipperLevelID, d.bankRopLevelID, d.catchRopLevelID, d.megaRampLevelID,
                      d.zigzagLevelID})
        EXPECT_EQ(level, 0);
    EXPECT_TRUE(d.moutainMoneys.empty() && d.nitros.empty() && d.gems.empty() && d.mission.empty());
    EXPECT_TRUE(d.achievements.empty());

    // Stops the test on a wrong size, because the loop below indexes cars up to 23.
    ASSERT_EQ(d.cars.size(), 24u);
    for (int id = 0; id < 24; ++id) {
        SCOPED_TRACE(id);
        const UserCarData& car = d.cars[id];
        EXPECT_EQ(car.id, id);
        EXPECT_FALSE(car.isUnlocked);
        EXPECT_EQ(car.colorID, kNewCarColours[id]);
        EXPECT_EQ(car.hp, 100);
        EXPECT_EQ(car.smokeID, 1);
        for (int other : {car.brakeID, car.tireID, car.rimID, car.skinID, car.dishBrakeID, car.topSpeedLv,
                          car.accelLv, car.handlingLv, car.nitroLv})
            EXPECT_EQ(other, 0);
        EXPECT_EQ(Ids(car.skin), std::vector<int>{0});
        // The equipped colour is also the one colour owned: car 1 has colorID 17 and the list
        // {17}.
        EXPECT_EQ(Ids(car.color), std::vector<int>{kNewCarColours[id]});
        EXPECT_EQ(Ids(car.smoke), std::vector<int>{1});
        EXPECT_EQ(Ids(car.tires), std::vector<int>{0});
        EXPECT_EQ(Ids(car.rims), std::vector<int>{0});
        EXPECT_EQ(Ids(car.dishBrakes), std::vector<int>{0});
        for (const auto* list : {&car.skin, &car.color, &car.smoke, &car.tires, &car.rims, &car.dishBrakes})
            EXPECT_TRUE(AllOwned(*list));
    }

    const UserCharacterData& w = d.character;
    EXPECT_FALSE(w.isUnlocked);
    EXPECT_EQ(w.shoesID, 15);
    // No set is worn and none is owned, so the id is -1 rather than 0, which is a real piece id in
    // the other lists.
    EXPECT_EQ(w.setID, -1);
    EXPECT_TRUE(w.set.empty());
    for (int worn : {w.glassesID, w.hairID, w.shirtID, w.maskID, w.pantID, w.hairColorID}) EXPECT_EQ(worn, 0);
    for (const auto* list : {&w.glasses, &w.hair, &w.hairColor, &w.shirt, &w.mask, &w.pant}) {
        EXPECT_EQ(Ids(*list), std::vector<int>{0});
        EXPECT_TRUE(AllOwned(*list));
    }
    EXPECT_EQ(Ids(w.shoes), std::vector<int>{15});
    EXPECT_TRUE(AllOwned(w.shoes));
    // Both wardrobe constructors give the same starting pieces.
    UserCharacterData owned(3, true);
    EXPECT_EQ(owned.id, 3);
    EXPECT_TRUE(owned.isUnlocked);
    // The id and the ownership flag are the two values passed in above. Setting them back to the
    // defaults lets whole-object equality compare everything else.
    owned.id = 0;
    owned.isUnlocked = false;
    EXPECT_EQ(owned, w);
}

// The stored form of a new record, written out in full: every field name and its place binds, since the
// saves of every installed game are in this form.
TEST(UserDataTest, TheStoredFormOfANewRecordIsPinned) {
    const std::string owned0 = R"({"id":0,"isUnlocked":true})";
    std::string cars;
    for (int id = 0; id < 24; ++id) {
        const std::string c = std::to_string(kNewCarColours[id]);
        // The comma goes before every car but the first, so the array has no trailing one.
        if (id) cars += ",";
        cars +=
            R"({"id":)" + std::to_string(id) +
            R"(,"isUnlocked":false,"brakeID":0,"tireID":0,"rimID":0,"skinID":0,"colorID":)" + c +
            R"(,"smokeID":1,"dishBrakeID":0,"topSpeedLv":0,"accelLv":0,"handlingLv":0,"nitroLv":0,"hp":100,)"
            R"("skin":[)" +
            owned0 + R"(],"color":[{"id":)" + c +
            R"(,"isUnlocked":true}],"smoke":[{"id":1,"isUnlocked":true}],"tires":[)" + owned0 +
            R"(],"rims":[)" + owned0 + R"(],"dishBrakes":[)" + owned0 + "]}";
    }
    // Compared as one string, so field order counts, empty lists must appear as [] and km must
    // keep its decimal as 0.0.
    const std::string expected =
        R"({"coin":2000,"gem":0,"km":0.0,"currentCar":0,"radaLevelID":0,"shipperLevelID":0,)"
        R"("bankRopLevelID":0,"catchRopLevelID":0,"megaRampLevelID":0,"zigzagLevelID":0,)"
        R"("moutainMoneys":[],"nitros":[],"gems":[],"mission":[],"achievements":[],"cars":[)" +
        cars +
        R"(],"character":{"id":0,"isUnlocked":false,"glassesID":0,"hairID":0,"setID":-1,"shirtID":0,)"
        R"("maskID":0,"pantID":0,"shoesID":15,"hairColorID":0,"glasses":[)" +
        owned0 + R"(],"hair":[)" + owned0 + R"(],"hairColor":[)" + owned0 + R"(],"set":[],"shirt":[)" +
        owned0 + R"(],"mask":[)" + owned0 + R"(],"pant":[)" + owned0 +
        R"(],"shoes":[{"id":15,"isUnlocked":true}]}})";
    EXPECT_EQ(engine::RecordWriter::Write(UserData()).dump(), expected);
}

// A record with every field away from its default, lists in a telling order and with repeats.
UserData PlayedRecord() {
    UserData d;
    d.coin = -40;
    d.gem = 77;
    d.km = 1234.5f;
    d.currentCar = 7;
    d.radaLevelID = 1;
    d.shipperLevelID = 2;
    d.bankRopLevelID = 3;
    d.catchRopLevelID = 4;
    d.megaRampLevelID = 5;
    d.zigzagLevelID = 6;
    // Ids run 9 then 2, and gems holds id 4 twice with different second values, so sorting the
    // lists or keying them by id would lose something the round trip checks.
    d.moutainMoneys = {{9, 120}, {2, 0}};
    d.nitros = {{1, -3}};
    d.gems = {{4, 5}, {4, 6}};
    d.mission = {{0, 30}};
    d.achievements = {{3, true}, {1, false}};
    // This reference points into d.cars. It stays valid through the erase further down, which
    // starts at index 20, behind car 7.
    UserCarData& car = d.cars[7];
    car.isUnlocked = true;
    car.brakeID = 1;
    car.tireID = 2;
    car.rimID = 3;
    car.skinID = 4;
    car.colorID = 5;
    car.smokeID = 6;
    car.dishBrakeID = 7;
    car.topSpeedLv = 8;
    car.accelLv = 9;
    car.handlingLv = 10;
    car.nitroLv = 11;
    car.hp = 12;
    // Added to the starting colour 13, this gives the ids 13, 5, 5.
    car.color.emplace_back(5, true);
    car.color.emplace_back(5, true);
    car.tires.emplace_back(2, true);
    // Leaves 20 cars, so a load that filled the list back up to 24 would not match.
    d.cars.erase(d.cars.begin() + 20, d.cars.end());
    d.character.isUnlocked = true;
    d.character.setID = 2;
    d.character.hairColorID = 3;
    d.character.set = {{2, true}, {0, true}};
    d.character.hairColor.emplace_back(3, true);
    return d;
}

class UserDataStoreTest : public PlayerDataWorld {};

TEST_F(UserDataStoreTest, ARecordReadsBackAsItWasStored) {
    const UserData played = PlayedRecord();
    ASSERT_TRUE(saves_->Save("user_data", played));
    OpenStores();
    EXPECT_EQ(Stored(), played);
}

TEST_F(UserDataStoreTest, FieldsMissingFromAStoredRecordTakeTheNewPlayerValues) {
    // A record written before some fields existed, with a car that lists only its id and ownership.
    ASSERT_TRUE(saves_->SaveText("user_data", R"({"coin":5,"cars":[{"id":3,"isUnlocked":true}]})"));
    // The stored list replaces the 24 default cars instead of merging with them, leaving one car.
    // Its missing colour falls back to 0, with colour 0 owned, not to the 12 that car 3 has in a
    // new record.
    const UserData read = Stored();
    UserData expected;
    expected.coin = 5;
    expected.cars = {UserCarData(3, true, 0, UserItemBaseData(0, true))};
    EXPECT_EQ(read, expected);
}

TEST(UserDataTest, UnlockAllAddsEveryPieceAndKeepsWhatWasOwned) {
    UserCarData car(4, false, 18, UserItemBaseData(18, true));
    car.UnlockAll();
    EXPECT_TRUE(car.isUnlocked);
    // Appends 0 to last, inclusive, after the pieces already owned: upTo({0}, 2) gives 0, 0, 1, 2.
    // UnlockAll must therefore append without dropping repeats.
    const auto upTo = [](std::vector<int> first, int last) {
        for (int id = 0; id <= last; ++id) first.push_back(id);
        return first;
    };
    EXPECT_EQ(Ids(car.skin), upTo({0}, 20));  // skin 0 is now listed twice
    // Colour 18 stays in front and comes again in the run from 0 to 20, making 22 entries.
    EXPECT_EQ(Ids(car.color), upTo({18}, 20));
    EXPECT_EQ(Ids(car.smoke), upTo({1}, 20));
    EXPECT_EQ(Ids(car.tires), upTo({0}, 14));
    EXPECT_EQ(Ids(car.rims), upTo({0}, 14));
    EXPECT_EQ(Ids(car.dishBrakes), upTo({0}, 9));
    EXPECT_EQ(car.colorID, 18);  // nothing is equipped by it

    UserCharacterData w;
    w.UnlockAll();
    EXPECT_TRUE(w.isUnlocked);
    EXPECT_EQ(Ids(w.glasses), upTo({0}, 11));
    EXPECT_EQ(Ids(w.hair), upTo({0}, 15));
    EXPECT_EQ(Ids(w.hairColor), upTo({0}, 19));
    // The set list starts empty, so this one has no repeat.
    EXPECT_EQ(Ids(w.set), upTo({}, 5));
    EXPECT_EQ(Ids(w.shirt), upTo({0}, 29));
    EXPECT_EQ(Ids(w.mask), upTo({0}, 17));
    EXPECT_EQ(Ids(w.pant), upTo({0}, 28));
    EXPECT_EQ(Ids(w.shoes), upTo({15}, 27));
    EXPECT_EQ(w.setID, -1);
}

TEST(UserDataTest, AnOldRecordGetsTheLaterCarsLockedInTheirFirstColours) {
    UserData d;
    // Cuts the 24 default cars down to ids 0 to 14. The call below then adds five, up to id 19,
    // and not the full 24.
    d.cars.resize(15);
    d.AddCarForOldVersion();
    ASSERT_EQ(d.cars.size(), 20u);
    // These differ from the new-record table: car 15 gets 6 here but 19 there.
    const int colours[] = {6, 7, 3, 10, 4};
    for (int i = 0; i < 5; ++i) {
        const UserCarData& car = d.cars[15 + i];
        EXPECT_EQ(car, UserCarData(15 + i, false, colours[i], UserItemBaseData(colours[i], true)));
    }
}

}  // namespace
