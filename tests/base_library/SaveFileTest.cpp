// Binary save files: records read back unchanged, a save replaces the old file whole or not at all, and
// missing, damaged or foreign files load as the default.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/base/BinaryArchive.h"
#include "framework/base/DataManagerBase.h"
#include "framework/base/FileData.h"
#include "framework/base/GameConfigBase.h"
#include "framework/base/ItemData.h"
#include "framework/base/LevelData.h"
#include "framework/base/UpgradeItem.h"
#include "platform/app/Application.h"
#include "platform/app/LocalClock.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// A record with every kind of field the base library's records use.
struct Inventory {
    static constexpr std::string_view kSaveTypeName = "Inventory";
    std::string owner;
    std::vector<ItemData> items;
    LevelData level;
    std::vector<int> scores;
    std::optional<double> bonus;
    template <class V>
    void Fields(V& v) {
        v("owner", owner);
        v("items", items);
        v("level", level);
        v("scores", scores);
        v("bonus", bonus);
    }
};

// The same record with a field less and a field more, as an older or newer build would have written it.
struct InventoryOtherBuild {
    static constexpr std::string_view kSaveTypeName = "Inventory";
    std::string owner;
    std::string note = "unknown to the current build";
    template <class V>
    void Fields(V& v) {
        v("owner", owner);
        v("note", note);
    }
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SaveFileTest : public ::testing::Test {
  protected:
    TestWorld world;
    std::filesystem::path folder = MakeFolder();
    std::shared_ptr<engine::ManualLocalTime> clock =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2025, 2, 3, 14, 5, 9));

    SaveFileTest() {
        engine::Application::SetPersistentDataPath(folder / "data");
        engine::LocalClock::SetSource(clock);
    }
    ~SaveFileTest() override {
        engine::LocalClock::SetSource(nullptr);
        engine::Application::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static std::filesystem::path MakeFolder() {
        static std::atomic<int> counter{0};
        auto f = std::filesystem::temp_directory_path() /
                 ("bigcity_gd_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }
    std::filesystem::path PathOf(const std::string& name) { return folder / "data" / (name + ".gd"); }

    static Inventory Sample() {
        Inventory inv;
        inv.owner = "Zoë";
        ItemData car;
        car.name = "Red Car";
        car.id = "red_car";
        car.unlock = CurrencyType::VIP;
        car.isOwner = true;
        car.count = 7;
        inv.items = {car, ItemData{}};
        inv.level.SetProcess(1234.5f);
        inv.level.SetLevel(4);
        inv.scores = {-3, 0, 2147483647};
        inv.bonus = 0.25;
        return inv;
    }
};

TEST_F(SaveFileTest, EveryKindOfFieldReadsBackUnchanged) {
    Inventory saved = Sample();
    FileData::Save("inventory", saved);
    Inventory loaded = FileData::Load<Inventory>("inventory");
    EXPECT_EQ(loaded.owner, "Zoë");
    ASSERT_EQ(loaded.items.size(), 2u);
    EXPECT_EQ(loaded.items[0].name, "Red Car");
    EXPECT_EQ(loaded.items[0].unlock, CurrencyType::VIP);
    EXPECT_TRUE(loaded.items[0].isOwner);
    EXPECT_EQ(loaded.items[0].count, 7);
    EXPECT_EQ(loaded.items[1].count, -1);
    EXPECT_FLOAT_EQ(loaded.level.process(), 1234.5f);
    EXPECT_EQ(loaded.level.level(), 4);
    EXPECT_EQ(loaded.scores, (std::vector<int>{-3, 0, 2147483647}));
    EXPECT_EQ(loaded.bonus, 0.25);

    GameConfigBase config;
    config.SetFTUE_Level("city_2");
    config.SetRewardByAd(200);
    config.SetReviceType(CurrencyType::Hard);
    config.adUseNativeTimeReLoad = 42.5f;
    FileData::Save("config", config);
    GameConfigBase back = FileData::Load<GameConfigBase>("config");
    EXPECT_EQ(back.FTUE_Level(), "city_2");
    EXPECT_EQ(back.rewardByAd(), 200);
    EXPECT_EQ(back.reviceType(), CurrencyType::Hard);
    EXPECT_FLOAT_EQ(back.adUseNativeTimeReLoad, 42.5f);
    EXPECT_EQ(back.FTUE_Character(), "masarati");

    FileData::Save("plain", 17);
    EXPECT_EQ(FileData::Load<int>("plain"), 17);
    EXPECT_TRUE(world.log().Lines(engine::LogLevel::Exception).empty());
}

TEST_F(SaveFileTest, AShorterRecordReplacesALongerOneWhole) {
    FileData::Save("inventory", Sample());
    Inventory small;
    small.owner = "A";
    FileData::Save("inventory", small);
    EXPECT_EQ(std::filesystem::file_size(PathOf("inventory")), BinaryArchive::Encode(small).size());
    Inventory loaded = FileData::Load<Inventory>("inventory");
    EXPECT_EQ(loaded.owner, "A");
    EXPECT_TRUE(loaded.items.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "inventory.gd.tmp"));
}

TEST_F(SaveFileTest, AFailedSaveKeepsThePreviousFileAndReportsTheFailure) {
    FileData::Save("inventory", Sample());
    // The temporary file cannot be made when a folder (that is not ours to remove) stands in its place.
    std::filesystem::create_directories(folder / "data" / "inventory.gd.tmp");
    WriteBytes(folder / "data" / "inventory.gd.tmp" / "keep", {1});
    int failures = 0;
    Inventory other;
    other.owner = "B";
    FileData::Save("inventory", other, [&](const std::exception&) { ++failures; });
    FileData::Save("inventory", other);  // without an action: only logged
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Exception).size(), 2u);
    EXPECT_EQ(FileData::Load<Inventory>("inventory").owner, "Zoë");
}

TEST_F(SaveFileTest, MissingDamagedAndForeignFilesLoadAsTheDefault) {
    EXPECT_EQ(FileData::Load<Inventory>("nothing", true).owner, "");
    EXPECT_TRUE(world.log().Contains("[LoadData] Error nothing NOT found"));
    EXPECT_TRUE(world.log().Lines(engine::LogLevel::Exception).empty());

    FileData::Save("inventory", Sample());
    const std::vector<std::uint8_t> good = ReadBytes(PathOf("inventory"));
    struct Damage {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Damage> damages;
    damages.push_back({"empty", {}});
    damages.push_back({"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    damages.push_back({"one byte changed", flipped});
    auto magic = good;
    magic[0] = 'X';
    damages.push_back({"not our file", magic});
    for (const Damage& d : damages) {
        world.log().Clear();
        WriteBytes(PathOf("inventory"), d.bytes);
        Inventory loaded = FileData::Load<Inventory>("inventory");
        EXPECT_EQ(loaded.owner, "") << d.what;
        EXPECT_EQ(world.log().Lines(engine::LogLevel::Exception).size(), 1u) << d.what;
    }

    world.log().Clear();
    FileData::Save("config", GameConfigBase{});
    EXPECT_EQ(FileData::Load<Inventory>("config").owner, "");
    EXPECT_EQ(FileData::Load<int>("config"), 0);
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Exception).size(), 2u);
}

TEST_F(SaveFileTest, ARecordReadsBackAsTheRecordItExtendsButNotTheOtherWayRound) {
    UpgradeItem upgrade;
    upgrade.id = "engine";
    upgrade.SetCurrentLevel(3);
    FileData::Save("upgrade", upgrade);
    UpgradeItemSave part = FileData::Load<UpgradeItemSave>("upgrade");
    EXPECT_EQ(part.id, "engine");
    EXPECT_EQ(part.currentLevel(), 3);

    FileData::Save("part", part);
    EXPECT_EQ(FileData::Load<UpgradeItem>("part").id, "");
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Exception).size(), 1u);
}

TEST_F(SaveFileTest, FieldsOfAnotherBuildAreSkippedAndMissingOnesKeepTheirDefaults) {
    InventoryOtherBuild older;
    older.owner = "C";
    FileData::Save("inventory", older);
    Inventory loaded = FileData::Load<Inventory>("inventory");
    EXPECT_EQ(loaded.owner, "C");
    EXPECT_EQ(loaded.level.level(), 1);
    EXPECT_FALSE(loaded.bonus.has_value());
    EXPECT_TRUE(world.log().Lines(engine::LogLevel::Exception).empty());
}

TEST_F(SaveFileTest, NamesThatReachOutsideTheDataFolderAreRefused) {
    for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b"}) {
        int failures = 0;
        FileData::Save(name, 1, [&](const std::exception&) { ++failures; });
        EXPECT_EQ(failures, 1) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.gd"));
}

TEST_F(SaveFileTest, DebugLinesNameTheFileAndTheTimeOfAnOverwrite) {
    FileData::Save("inventory", Sample(), nullptr, true);
    const std::string path = PathOf("inventory").string();
    EXPECT_TRUE(world.log().Contains("[FileData] Save Done: inventory\n" + path));
    FileData::Save("inventory", Sample(), nullptr, true);
    EXPECT_TRUE(world.log().Contains("[FileData] Save Done: inventory 02/03/2025 14:05:09\n" + path));
    FileData::Load<Inventory>("inventory", true);
    EXPECT_TRUE(world.log().Contains("[LoadData] Done: inventory"));
    world.log().Clear();
    FileData::Save("inventory", Sample());
    FileData::Load<Inventory>("inventory");
    EXPECT_TRUE(world.log().AllLines().empty());
}

TEST_F(SaveFileTest, TheManagerUsesTheApplicationsFileAndResetWipesItWithThePreferences) {
    TempPrefs prefs;
    engine::Application::SetIdentifier("com.example.city");
    DataManagerBase::SAVEFILE = "game";
    auto* manager = world.Create("Data")->AddComponent<DataManagerBase>();
    EXPECT_EQ(DataManagerBase::SAVEFILE, "com.example.city");

    manager->Save(Sample());
    EXPECT_TRUE(std::filesystem::exists(PathOf("com.example.city")));
    EXPECT_EQ(manager->Load<Inventory>().owner, "Zoë");

    prefs.store().SetInt("Sound", 1);
    ItemData car;
    car.id = "red_car";
    car.SetTimeTrial(engine::DateTime::FromCivil(2030, 1, 1));
    manager->Reset();
    EXPECT_FALSE(prefs.store().HasKey("Sound"));
    EXPECT_FALSE(prefs.store().HasKey("red_car"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("com.example.city")));
    EXPECT_EQ(manager->Load<Inventory>().owner, "");

    int failures = 0;
    std::filesystem::create_directories(folder / "data" / "com.example.city.gd.tmp");
    WriteBytes(folder / "data" / "com.example.city.gd.tmp" / "keep", {1});
    manager->Save(Sample(), [&](const std::exception&) { ++failures; });
    EXPECT_EQ(failures, 1);
}

}  // namespace
