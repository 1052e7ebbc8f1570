/*
 * Checks that the catalogue readers turn good JSON into typed data and refuse bad JSON with an
 * exact message. The first tests build small catalogues in memory, a table-driven one plants
 * out-of-range values in the shipped files, and the fixture tests load from a private copy of the
 * content folder. Reads that should fail run through ErrorOf, which turns the thrown error into
 * text to compare. The content folder is shared by the whole process, so the fixture switches it
 * before each of its tests and resets it afterwards.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/CatalogueError.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/GameDataManager.h"
#include "platform/resources/Resources.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// The message of the CatalogueError that read throws, or "" when it does not throw.
std::string ErrorOf(const std::function<void()>& read) {
    // Only CatalogueError becomes text. An exception of another type passes through to GoogleTest
    // and fails the test, so a reader that throws the wrong type cannot look like an expected
    // refusal.
    try {
        read();
    } catch (const CatalogueError& e) {
        return e.what();
    }
    return "";
}

// The smallest car the reader accepts, with an empty price list. The id is a parameter because a
// car's id must equal its position in playerCar. The fraction in accel shows that float fields
// keep theirs, while star must be whole.
json Car(int id) {
    return {{"itemType", "Car"}, {"id", id},       {"itemAvatar", "a"}, {"unlockPrice", json::array()},
            {"itemObject", "o"}, {"name", "n"},    {"tier", "C"},       {"star", 1},
            {"speed", 260},      {"accel", 300.5}, {"handling", 40},    {"nitro", 1}};
}

// Wraps a car list in a complete file. The two other car lists are present but empty, because a
// missing field is itself an error and would hide the one under test. The list is taken by value
// so that it can be moved in.
json Cars(json playerCars) {
    return {{"comment", "authors' notes"},
            {"playerCar", std::move(playerCars)},
            {"robBankCar", json::array()},
            {"policeCar", json::array()}};
}

TEST(CatalogueLoaderTest, ReadsEveryFieldOfAWellFormedFile) {
    json car = Car(0);
    car["unlockPrice"] = json::array(
        {{{"unlockType", "Km"}, {"unlockPrice", 5}}, {{"unlockType", "Coins"}, {"unlockPrice", 16000}}});
    // The key "comment" is exempt from the unknown-field check, which otherwise refuses a stray
    // key such as "handlng" in the next test.
    car["comment"] = "comments may stand in any object";
    const CarGameData data = CatalogueLoader::ReadCarGameData(Cars({car}), "Data/CarGameData");
    // ASSERT stops the test here if the size is wrong, since indexing an empty vector on the next
    // line would be undefined behaviour.
    ASSERT_EQ(data.playerCar.size(), 1u);
    const CarItemData& c = data.playerCar[0];
    EXPECT_EQ(c.itemType, ItemType::Car);
    EXPECT_EQ(c.itemObject, "o");
    EXPECT_FLOAT_EQ(c.accel, 300.5f);
    ASSERT_EQ(c.unlockPrice.size(), 2u);
    EXPECT_EQ(c.unlockPrice[0].unlockType, UnlockType::Km);
    EXPECT_EQ(c.unlockPrice[1].unlockPrice, 16000);

    // The extra braces make "words" a list holding one object. Letters and reward types are
    // written as value names, which the reader turns into enum values.
    const json words = {
        {"words", {{{"letter", {"B", "Z"}}, {"gift", {{"rewardType", "Gem"}, {"reward", 10}}}}}}};
    const LetterData letters = CatalogueLoader::ReadLetterData(words, "Data/LetterData");
    // at(0) throws if no word was read, so the unchecked index on the next line is reached only
    // when there is one.
    EXPECT_EQ(letters.words.at(0).letter, (std::vector<LetterType>{LetterType::B, LetterType::Z}));
    EXPECT_EQ(letters.words[0].gift.rewardType, RewardType::Gem);
}

// Each case breaks one thing in an otherwise valid catalogue and expects the full message: the
// file, then the path to the field, then the reason. An error at the root, such as a list in place
// of the object, has no path part.
TEST(CatalogueLoaderTest, MalformedFileIsRejectedNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        std::function<void()> read;
        std::string message;
    };
    // The change is applied while the case table is being built, but the read waits until the loop
    // calls it. The lambda returned therefore holds its own copy of the car, as the local one is
    // gone by then.
    auto carsWith = [](std::function<void(json&)> change) {
        json car = Car(0);
        change(car);
        return [car] { CatalogueLoader::ReadCarGameData(Cars({car}), "Data/CarGameData"); };
    };
    // The integer cases sit just past the limits of a 32-bit int: 1 << 31 is 2147483648, one above
    // the maximum, and -2147483649 is one below the minimum. 18446744073709551615 would become -1
    // if it were wrapped to a signed 64-bit value. 1e20 is stored as a double, so it is refused as
    // not a whole number before its size matters. For floats, 1e39 and -3.5e38 lie beyond the
    // limit of about 3.4e38.
    const Case cases[] = {
        {"wrong type", carsWith([](json& c) { c["speed"] = "fast"; }),
         "Data/CarGameData: playerCar[0].speed: expected a number"},
        {"fraction for a whole number", carsWith([](json& c) { c["star"] = 1.5; }),
         "Data/CarGameData: playerCar[0].star: expected a whole number"},
        // Numbers the field's type cannot hold are refused, never narrowed or wrapped.
        {"whole number above 2^63",
         carsWith([](json& c) { c["star"] = std::uint64_t(18446744073709551615u); }),
         "Data/CarGameData: playerCar[0].star: number out of range"},
        {"whole number beyond int", carsWith([](json& c) { c["star"] = std::int64_t(1) << 31; }),
         "Data/CarGameData: playerCar[0].star: number out of range"},
        {"whole number below int", carsWith([](json& c) { c["star"] = -(std::int64_t(1) << 31) - 1; }),
         "Data/CarGameData: playerCar[0].star: number out of range"},
        {"whole number written as a huge float", carsWith([](json& c) { c["star"] = 1e20; }),
         "Data/CarGameData: playerCar[0].star: expected a whole number"},
        {"float beyond the float range", carsWith([](json& c) { c["speed"] = json::parse("1e39"); }),
         "Data/CarGameData: playerCar[0].speed: number out of range"},
        {"float below the float range", carsWith([](json& c) { c["accel"] = json::parse("-3.5e38"); }),
         "Data/CarGameData: playerCar[0].accel: number out of range"},
        {"missing field", carsWith([](json& c) { c.erase("tier"); }),
         "Data/CarGameData: playerCar[0]: missing field \"tier\""},
        {"misspelt field", carsWith([](json& c) { c["handlng"] = 40; }),
         "Data/CarGameData: playerCar[0].handlng: unknown field"},
        {"unknown value name", carsWith([](json& c) {
             c["unlockPrice"] = {{{"unlockType", "Coinz"}, {"unlockPrice", 1}}};
         }),
         "Data/CarGameData: playerCar[0].unlockPrice[0].unlockType: \"Coinz\" is not a known value"},
        {"value by number", carsWith([](json& c) { c["itemType"] = 1; }),
         "Data/CarGameData: playerCar[0].itemType: expected a value name"},
        {"car out of its id position",
         [] {
             // Car(0) matches position 0, but the car at position 1 carries id 2, so the error
             // names the second entry and the id it should have.
             CatalogueLoader::ReadCarGameData(Cars({Car(0), Car(2)}), "Data/CarGameData");
         },
         "Data/CarGameData: playerCar[1].id: the car at position 1 must have id 1"},
        {"not an object", [] { CatalogueLoader::ReadLetterData(json::array(), "Data/LetterData"); },
         "Data/LetterData: expected an object"},
        {"not a list",
         [] {
             CatalogueLoader::ReadLetterData({{"words", 3}}, "Data/LetterData");
         },
         "Data/LetterData: words: expected a list"},
        {"bad colour",
         [] {
             // Only the third channel, 2, breaks the 0..1 range, hence color[2] in the message.
             // The channels equal to 1 are accepted, so the upper bound is inclusive.
             json colour = {{"itemType", "Color"},
                            {"id", 0},
                            {"itemAvatar", "a"},
                            {"unlockPrice", json::array()},
                            {"color", {1, 0.5, 2, 1}}};
             json custom = {{"tire", json::array()}, {"rim", json::array()}, {"dishBrake", json::array()},
                            {"skin", json::array()}, {"color", {colour}},    {"light", json::array()},
                            {"smoke", json::array()}};
             CatalogueLoader::ReadGaraCustomData(custom, "Data/GaraCustomData");
         },
         "Data/GaraCustomData: color[0].color[2]: colour channel outside 0..1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch. A read that
        // wrongly succeeds shows up as an empty string against the expected message.
        EXPECT_EQ(ErrorOf(c.read), c.message);
    }
}

// Values that fit their type but no game, each planted in a copy of the shipped file: the whole file is
// refused, the error naming the file, the field and the field's range (the ranges of the catalogues'
// format page). Before the ranges, ids of -1, negative prices and stats of 3.4e38 were all taken, and the
// game failed later with nothing logged. The bounds themselves are taken.
TEST(CatalogueLoaderTest, AbsurdValuesAreRefusedNamingTheFileTheFieldAndItsRange) {
    testing_support::TestWorld quiet;  // keeps the resources log off standard error
    using Reader = std::function<void(const json&, const std::string&)>;
    // Maps each resource name to its reader, so that a case needs only the name. The readers
    // return different catalogue types; a std::function returning void drops the result, which
    // lets them share one map.
    const std::map<std::string_view, Reader> readers = {
        {CatalogueLoader::kCarGameData, CatalogueLoader::ReadCarGameData},
        {CatalogueLoader::kGaraCustomData, CatalogueLoader::ReadGaraCustomData},
        {CatalogueLoader::kCharacterCustomData, CatalogueLoader::ReadCharacterCustomData},
        {CatalogueLoader::kGameLevelData, CatalogueLoader::ReadGameLevelData},
        {CatalogueLoader::kAchievementDatas, CatalogueLoader::ReadAchievementDatas},
        {CatalogueLoader::kDailyAchievementData, CatalogueLoader::ReadDailyAchievementData},
        {CatalogueLoader::kDailyGoalData, CatalogueLoader::ReadDailyGoalData},
        {CatalogueLoader::kLetterData, CatalogueLoader::ReadLetterData},
    };
    struct Case {
        std::string_view resource;
        // A JSON pointer to the value to replace. It spells the same place differently from the
        // error text: "/radaLevel/3/id" is reported as "radaLevel[3].id".
        const char* pointer;
        json value;
        std::string error;  // after "<file>: "; "" when the value is taken
    };
    const std::string ids = "number out of range (0..999)";
    const std::string prices = "number out of range (0..10000000)";
    const std::string amounts = "number out of range (0..1000000)";
    // Targets start at 1 while amounts start at 0, so a condition of 0 is refused although a
    // reward of 0 lies within its range.
    const std::string targets = "number out of range (1..1000000)";
    // 3.4e38 still fits in a float, so it passes the type check and only the field's own range can
    // refuse it. The accepted cases sit exactly on a bound, such as id 999 beside the refused
    // 1000.
    const Case cases[] = {
        {CatalogueLoader::kGameLevelData, "/radaLevel/3/id", -1, "radaLevel[3].id: " + ids},
        {CatalogueLoader::kGameLevelData, "/megaRampLevel/29/id", 1000, "megaRampLevel[29].id: " + ids},
        {CatalogueLoader::kGameLevelData, "/zigzagLevel/0/id", 999, ""},
        {CatalogueLoader::kGaraCustomData, "/rim/2/id", -1, "rim[2].id: " + ids},
        {CatalogueLoader::kGaraCustomData, "/color/5/id", -1, "color[5].id: " + ids},
        {CatalogueLoader::kGaraCustomData, "/smoke/2/unlockPrice/0/unlockPrice", -1,
         "smoke[2].unlockPrice[0].unlockPrice: " + prices},
        {CatalogueLoader::kCarGameData, "/playerCar/4/unlockPrice/0/unlockPrice", -5,
         "playerCar[4].unlockPrice[0].unlockPrice: " + prices},
        {CatalogueLoader::kCarGameData, "/playerCar/4/unlockPrice/0/unlockPrice", 10000001,
         "playerCar[4].unlockPrice[0].unlockPrice: " + prices},
        {CatalogueLoader::kCarGameData, "/playerCar/4/speed", 3.4e38,
         "playerCar[4].speed: number out of range (1..800)"},
        {CatalogueLoader::kCarGameData, "/policeCar/0/accel", 3.4e38,
         "policeCar[0].accel: number out of range (1..1000)"},
        {CatalogueLoader::kCarGameData, "/robBankCar/1/nitro", 3.4e38,
         "robBankCar[1].nitro: number out of range (0..8)"},
        {CatalogueLoader::kCarGameData, "/playerCar/0/handling", -0.5,
         "playerCar[0].handling: number out of range (0..100)"},
        {CatalogueLoader::kCarGameData, "/playerCar/0/speed", 0,
         "playerCar[0].speed: number out of range (1..800)"},
        {CatalogueLoader::kCarGameData, "/playerCar/0/star", 6,
         "playerCar[0].star: number out of range (0..5)"},
        {CatalogueLoader::kCarGameData, "/playerCar/1/speed", 800, ""},
        {CatalogueLoader::kCarGameData, "/playerCar/1/nitro", 0, ""},
        {CatalogueLoader::kCharacterCustomData, "/glasses/1/idPos", -2,
         "glasses[1].idPos: number out of range (-1..999)"},
        {CatalogueLoader::kCharacterCustomData, "/hair/1/unlockPrice/0/unlockPrice", -1,
         "hair[1].unlockPrice[0].unlockPrice: " + prices},
        {CatalogueLoader::kCharacterCustomData, "/shoes/2/id", -1, "shoes[2].id: " + ids},
        {CatalogueLoader::kAchievementDatas, "/achievementData/0/value", -1,
         "achievementData[0].value: " + amounts},
        {CatalogueLoader::kAchievementDatas, "/achievementData/2/unlockPrice/unlockPrice", -300,
         "achievementData[2].unlockPrice.unlockPrice: " + prices},
        {CatalogueLoader::kDailyAchievementData, "/achievements/0/condition", 0,
         "achievements[0].condition: " + targets},
        {CatalogueLoader::kDailyAchievementData, "/achievements/3/gift/reward", -100000,
         "achievements[3].gift.reward: " + amounts},
        {CatalogueLoader::kDailyGoalData, "/goalCombos/0/goals/1/gift/reward", 2000000000,
         "goalCombos[0].goals[1].gift.reward: " + amounts},
        {CatalogueLoader::kDailyGoalData, "/goalCombos/6/goals/4/condition", 3.4e38,
         "goalCombos[6].goals[4].condition: " + targets},
        {CatalogueLoader::kDailyGoalData, "/goalCombos/2/id", -1, "goalCombos[2].id: " + ids},
        {CatalogueLoader::kLetterData, "/words/0/gift/reward", -1, "words[0].gift.reward: " + amounts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resource) + c.pointer);
        // Loaded afresh for each case, so a value planted by one case cannot cause the error seen
        // in the next.
        json file = CatalogueLoader::LoadJson(c.resource);
        const json::json_pointer at(c.pointer);
        // Indexing a mutable json by pointer can create what is missing, so a path that no longer
        // matches the shipped file would add a new entry instead of changing an existing one. A
        // failure here ends the whole test, not just this case.
        ASSERT_TRUE(file.contains(at));
        file[at] = c.value;
        const std::string resource(c.resource);
        // An empty error expects ErrorOf to return "", meaning that the value was taken. A
        // resource without a reader makes at() throw std::out_of_range, which ErrorOf does not
        // catch, so the test fails.
        EXPECT_EQ(ErrorOf([&] { readers.at(c.resource)(file, resource); }),
                  c.error.empty() ? "" : resource + ": " + c.error);
    }
}

// A content folder of its own holding a copy of the shipped catalogues, one of which a test may spoil.
class ContentFolderTest : public ::testing::Test {
  protected:
    // The shipped folder must be read before the switch, as it is the source of the copy. The
    // "content" folder is created first because copy makes the target directory but not its
    // missing parents. The switch comes last, once the copy is complete.
    void SetUp() override {
        shipped_ = engine::Resources::ContentFolder();
        std::filesystem::create_directories(prefs.folder() / "content");
        std::filesystem::copy(shipped_ / "Data", prefs.folder() / "content" / "Data",
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetContentFolder(prefs.folder() / "content");
    }
    // Stops later tests in the same process from reading this test's copy, which may be spoilt.
    void TearDown() override { engine::Resources::SetContentFolder({}); }

    void Spoil(const char* file, const char* text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the test calls a loader. Truncating replaces the whole catalogue. The name needs its
        // .json ending here, unlike the resource names in the messages.
        std::ofstream(prefs.folder() / "content" / "Data" / file, std::ios::trunc) << text;
    }

    testing_support::TestWorld world;
    TempPrefs prefs;
    std::filesystem::path shipped_;
};

// Text cut off in the middle of a list and a deleted file give the same reason, so the resource
// name is what tells the reader which catalogue to look at.
TEST_F(ContentFolderTest, FileThatIsNotJsonIsRejectedByName) {
    Spoil("DailyGoalData.json", "{ \"goalCombos\": [ ");
    EXPECT_EQ(ErrorOf([] { CatalogueLoader::LoadDailyGoalData(); }),
              "Data/DailyGoalData: missing or not valid JSON");
    std::filesystem::remove(prefs.folder() / "content" / "Data" / "LetterData.json");
    EXPECT_EQ(ErrorOf([] { CatalogueLoader::LoadLetterData(); }),
              "Data/LetterData: missing or not valid JSON");
}

TEST_F(ContentFolderTest, HolderWithABadCatalogueSaysWhichAndKeepsNoneOfThem) {
    Spoil("LetterData.json",
          R"({"words": [{"letter": ["A", "7"], "gift": {"rewardType": "Coin", "reward": 5}}]})");
    // Adding the component triggers the load. The bad catalogue surfaces as a log entry, not as an
    // exception reaching the caller, which is why this test searches the log and does not use
    // ErrorOf.
    GameDataManager* holder = world.Create("GameData")->AddComponent<GameDataManager>();
    EXPECT_TRUE(
        world.log().ContainsFragment("Data/LetterData: words[0].letter[1]: \"7\" is not a known value"));
    // All or none: the cars read fine before the bad file, but are not half-installed.
    EXPECT_TRUE(holder->carGameData.playerCar.empty());
    // The failed load does not stop the holder from registering itself: Instance still points to
    // it, with the car list empty.
    EXPECT_EQ(GameDataManager::Instance.get(), holder);
}

}  // namespace
