// Binary save files: records read back unchanged, a save replaces the old file whole or not at all, and
// missing, damaged or foreign files load as the default.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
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
#include "platform/app/ScopedLocalTime.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// A record with every kind of field the base library's records use.
struct Inventory {
    // The name ties a stored file to its record type. Records that share it can read each other's
    // files, as the pairs below do, while a file under an unrelated name is refused on loading.
    static constexpr std::string_view kSaveTypeName = "Inventory";
    std::string owner;
    std::vector<ItemData> items;
    LevelData level;
    std::vector<int> scores;
    std::optional<double> bonus;
    // One field list serves both writing and reading, so the two cannot drift apart. Values are
    // matched by the quoted names: renaming one would make an old file's value unknown and leave
    // the field at its default.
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

// Numbers as a build with wider fields would have written them, and the fields this build reads them into.
struct WideNumbers {
    static constexpr std::string_view kSaveTypeName = "Numbers";
    // Each field is wider than its namesake in Numbers or differs from it in sign, so a value can
    // be valid here and have no place there.
    double ratio = 0;
    std::uint64_t count = 0;
    std::int64_t level = 0;
    template <class V>
    void Fields(V& v) {
        v("ratio", ratio);
        v("count", count);
        v("level", level);
    }
};
struct Numbers {
    static constexpr std::string_view kSaveTypeName = "Numbers";
    float ratio = 0;
    std::int64_t count = 0;
    int level = 0;
    template <class V>
    void Fields(V& v) {
        v("ratio", ratio);
        v("count", count);
        v("level", level);
    }
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. A failed open or write is not reported, so the parent folder has to
// exist before the call.
void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test its own data folder and a clock standing at 14:05:09 on 3 February 2025. Files
// are reached both through FileData and directly on disk, so a test can damage what a save wrote
// or see what a load left behind.
class SaveFileTest : public ::testing::Test {
  protected:
    TestWorld world;
    std::filesystem::path folder = MakeFolder();
    std::shared_ptr<engine::ManualLocalTime> clock =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2025, 2, 3, 14, 5, 9));
    engine::ScopedLocalTime localClock_{clock};

    // The data subfolder is named here but not created. The first save makes it; a test that
    // writes there beforehand has to create it itself.
    SaveFileTest() { engine::Application::SetPersistentDataPath(folder / "data"); }
    // The application lets go of the path before the folder is deleted. The error code overload
    // keeps a failed removal from throwing out of a destructor.
    ~SaveFileTest() override {
        engine::Application::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Process id and counter together keep tests apart, whether they run in parallel processes or
    // one after another in one. Process ids are reused, so a folder left under the same name is
    // removed first.
    static std::filesystem::path MakeFolder() {
        static std::atomic<int> counter{0};
        auto f = std::filesystem::temp_directory_path() /
                 ("bigcity_gd_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }
    std::filesystem::path PathOf(const std::string& name) { return folder / "data" / (name + ".gd"); }

    // Covers the edges as well as plain values: a non-ASCII owner, a negative number, the largest
    // int, an item left at its defaults and a level set apart from its points.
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
    // The untouched item comes back with count at -1, its default, and not at 0.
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

    // A bare int can be a file's whole content, without a field list or a type name.
    FileData::Save("plain", 17);
    EXPECT_EQ(FileData::Load<int>("plain"), 17);
    // Load answers a failure with the default value and a log entry instead of throwing, so the
    // empty exception log is part of the proof.
    EXPECT_TRUE(world.log().Lines(engine::LogLevel::Exception).empty());
}

TEST_F(SaveFileTest, AShorterRecordReplacesALongerOneWhole) {
    FileData::Save("inventory", Sample());
    Inventory small;
    small.owner = "A";
    FileData::Save("inventory", small);
    // Equal sizes show that no tail of the longer record is left behind the shorter one.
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
    // The file inside keeps the folder from being deleted as an empty one could be, so the save
    // cannot clear its way.
    WriteBytes(folder / "data" / "inventory.gd.tmp" / "keep", {1});
    int failures = 0;
    Inventory other;
    other.owner = "B";
    // The error goes to the action and into the log, and it does not reach the caller as an
    // exception: two failed saves give one action call and two log entries.
    FileData::Save("inventory", other, [&](const std::exception&) { ++failures; });
    FileData::Save("inventory", other);  // without an action: only logged
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Exception).size(), 2u);
    // The new content goes to the temporary file first, so a failure at that step has not touched
    // the real one.
    EXPECT_EQ(FileData::Load<Inventory>("inventory").owner, "Zoë");
}

TEST_F(SaveFileTest, MissingDamagedAndForeignFilesLoadAsTheDefault) {
    // A missing file is not treated as damage: it gives the default with a plain log line and no
    // exception entry.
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
    // Flips one bit and leaves the length alone, so counting bytes cannot reveal the damage.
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

    // An intact file of another type is refused just like a damaged one, whether a record or a
    // bare int is asked for.
    world.log().Clear();
    FileData::Save("config", GameConfigBase{});
    EXPECT_EQ(FileData::Load<Inventory>("config").owner, "");
    EXPECT_EQ(FileData::Load<int>("config"), 0);
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Exception).size(), 2u);
}

TEST_F(SaveFileTest, ANumberThatDoesNotFitItsFieldIsRefusedNamingTheFileAndField) {
    struct Case {
        const char* what;
        WideNumbers stored;
        const char* field;  // nullptr: reads back
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 1e39 is past the largest float, about 3.4e38, and 2^40 is past the largest int. Infinity is
    // allowed because a float can hold it; so is the largest float, which sits exactly on the
    // limit.
    const Case cases[] = {
        {"in range", {0.5, 7, -3}, nullptr},
        {"infinity stays infinity", {inf, 0, 0}, nullptr},
        {"largest float", {std::numeric_limits<float>::max(), 0, 0}, nullptr},
        {"too large for a float", {1e39, 0, 0}, "ratio"},
        {"too small for a float", {-1e39, 0, 0}, "ratio"},
        {"2^64-1 into a signed field", {0, std::numeric_limits<std::uint64_t>::max(), 0}, "count"},
        {"beyond an int", {0, 0, std::int64_t{1} << 40}, "level"},
        {"below an int", {0, 0, std::numeric_limits<std::int64_t>::min()}, "level"},
    };
    for (const Case& c : cases) {
        world.log().Clear();
        FileData::Save("numbers", c.stored);
        // The shared type name lets Numbers open a file written from WideNumbers, so what is
        // tested is each value's range and not the type check.
        Numbers back = FileData::Load<Numbers>("numbers");
        if (!c.field) {
            EXPECT_EQ(back.ratio, static_cast<float>(c.stored.ratio)) << c.what;
            EXPECT_EQ(back.count, static_cast<std::int64_t>(c.stored.count)) << c.what;
            EXPECT_EQ(back.level, c.stored.level) << c.what;
            EXPECT_TRUE(world.log().Lines(engine::LogLevel::Exception).empty()) << c.what;
            continue;
        }
        EXPECT_EQ(back.ratio, 0.0f) << c.what;
        EXPECT_EQ(back.count, 0) << c.what;
        EXPECT_EQ(back.level, 0) << c.what;
        EXPECT_TRUE(world.log().ContainsFragment("\"numbers.gd\"")) << c.what;
        EXPECT_TRUE(world.log().ContainsFragment(std::string("field \"") + c.field +
                                                 "\": stored number is out of range"))
            << c.what;
    }
}

// What an item list of a hostile file looks like: many items that each take a few bytes in the file but
// would each become a whole record.
struct EmptyRecord {
    // Without fields a record takes about 5 bytes in the file, 2.5 MB for half a million, while an
    // ItemData in memory is far larger.
    static constexpr std::string_view kSaveTypeName = "Empty";
    template <class V>
    void Fields(V&) {}
};
struct Shelf {
    static constexpr std::string_view kSaveTypeName = "Shelf";
    std::vector<ItemData> items;
    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};
// Same type name and same field name as Shelf, so the reader accepts the file as a Shelf and gets
// as far as its item list.
struct HostileShelf {
    static constexpr std::string_view kSaveTypeName = "Shelf";
    std::vector<EmptyRecord> items;
    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};

TEST_F(SaveFileTest, AFileCannotMakeTheReaderBuildFarMoreThanItsOwnSize) {
    // Half a million empty records: 2.5 MB of file that would become half a million items.
    HostileShelf hostile;
    hostile.items.resize(500000);
    const auto bytes = BinaryArchive::Encode(hostile);
    // Decode is called directly because it throws, where FileData::Load would turn the refusal
    // into a default record.
    EXPECT_THROW(BinaryArchive::Decode<Shelf>(bytes), BinaryArchive::FormatError);
    // The same count of items that carry their fields is a real shelf and reads.
    Shelf real;
    real.items.resize(20000);
    for (std::size_t i = 0; i < real.items.size(); ++i) real.items[i].index = static_cast<int>(i);
    Shelf back = BinaryArchive::Decode<Shelf>(BinaryArchive::Encode(real));
    ASSERT_EQ(back.items.size(), real.items.size());
    EXPECT_EQ(back.items.back().index, 19999);
}

TEST_F(SaveFileTest, AnUnreadableFileIsCopiedAsideOnceBeforeTheNextSaveReplacesIt) {
    FileData::Save("inventory", Sample());
    auto damaged = ReadBytes(PathOf("inventory"));
    damaged[damaged.size() / 2] ^= 0x40;
    WriteBytes(PathOf("inventory"), damaged);

    EXPECT_EQ(FileData::Load<Inventory>("inventory").owner, "");
    const auto copy = folder / "data" / "inventory.gd.unreadable-20250203-140509";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(ReadBytes(copy), damaged);
    EXPECT_TRUE(
        world.log().Contains("Save file \"inventory.gd\" could not be read; a copy is kept as "
                             "\"inventory.gd.unreadable-20250203-140509\""));

    // The next launch finds the same file: no second copy.
    clock->Advance(3600);
    // The copy's name is built from the local time, so an hour on a second copy would get a
    // different name and be counted below; it could not hide by overwriting the first.
    FileData::Load<Inventory>("inventory");
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data"))
        copies += entry.path().filename().string().rfind("inventory.gd.unreadable-", 0) == 0;
    EXPECT_EQ(copies, 1);

    Inventory fresh;
    fresh.owner = "new";
    FileData::Save("inventory", fresh);
    EXPECT_EQ(FileData::Load<Inventory>("inventory").owner, "new");
    EXPECT_EQ(ReadBytes(copy), damaged);
}

TEST_F(SaveFileTest, TheTemporaryFileIsCreatedAfreshWithoutFollowingALinkAtItsName) {
    const auto outside = folder / "outside.txt";
    WriteBytes(outside, {'k', 'e', 'e', 'p'});
    std::filesystem::create_directories(folder / "data");
    // Opening this name for writing in the ordinary way would follow the link and overwrite
    // outside.txt.
    std::filesystem::create_symlink(outside, folder / "data" / "inventory.gd.tmp");
    FileData::Save("inventory", Sample());
    EXPECT_EQ(ReadBytes(outside), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    // Renaming a link moves the link itself, so one reused as the temporary file would show up
    // here under the save's name.
    EXPECT_FALSE(std::filesystem::is_symlink(PathOf("inventory")));
    EXPECT_EQ(FileData::Load<Inventory>("inventory").owner, "Zoë");

    // What a save killed half-way leaves behind does not stop the next one.
    WriteBytes(folder / "data" / "inventory.gd.tmp", {1, 2, 3});
    Inventory other;
    other.owner = "B";
    FileData::Save("inventory", other);
    EXPECT_EQ(FileData::Load<Inventory>("inventory").owner, "B");
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "inventory.gd.tmp"));
    EXPECT_TRUE(world.log().Lines(engine::LogLevel::Exception).empty());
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
    // Refused as a whole: the smaller record is not an UpgradeItem, so even the id it does hold is
    // not taken over.
    EXPECT_EQ(FileData::Load<UpgradeItem>("part").id, "");
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Exception).size(), 1u);
}

TEST_F(SaveFileTest, FieldsOfAnotherBuildAreSkippedAndMissingOnesKeepTheirDefaults) {
    InventoryOtherBuild older;
    // The file lacks items, level, scores and bonus and has a note that Inventory does not know.
    // Neither counts as damage: level stays at 1, bonus stays empty and no exception is logged.
    older.owner = "C";
    FileData::Save("inventory", older);
    Inventory loaded = FileData::Load<Inventory>("inventory");
    EXPECT_EQ(loaded.owner, "C");
    EXPECT_EQ(loaded.level.level(), 1);
    EXPECT_FALSE(loaded.bonus.has_value());
    EXPECT_TRUE(world.log().Lines(engine::LogLevel::Exception).empty());
}

TEST_F(SaveFileTest, NamesThatReachOutsideTheDataFolderAreRefused) {
    // Both separators are refused, though a backslash is an ordinary character in a POSIX file
    // name, and so are the empty name and the two dot names. The refusal reaches the caller
    // through the action.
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
    // The second save finds a file in place, so its line also carries the date and time, month
    // first: 3 February is 02/03/2025.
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
    // The value set here is replaced when the component is added, so the identifier has to be set
    // before AddComponent.
    DataManagerBase::SAVEFILE = "game";
    auto* manager = world.Create("Data")->AddComponent<DataManagerBase>();
    EXPECT_EQ(DataManagerBase::SAVEFILE, "com.example.city");

    manager->Save(Sample());
    EXPECT_TRUE(std::filesystem::exists(PathOf("com.example.city")));
    EXPECT_EQ(manager->Load<Inventory>().owner, "Zoë");

    prefs.store().SetInt("Sound", 1);
    ItemData car;
    car.id = "red_car";
    // The trial end lands in the preferences under the item's id and not in the save file, so
    // Reset has to clear both stores.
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
