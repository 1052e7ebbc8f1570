#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/engine/Clock.h"
#include "platform/prefs/Database.h"
#include "platform/save/SaveStore.h"
#include "tests/persist/TestRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::LoadStatus;
using engine::SaveStore;

namespace {

class SaveStoreTest : public ::testing::Test {
  protected:
    SaveStoreTest() { Reopen(); }
    // Drops the connection and opens the file again, as the next launch does.
    void Reopen() {
        store_.reset();
        database_ = engine::Database::OpenInFolder(folder_.path());
        store_ = std::make_unique<SaveStore>(database_);
    }

    testing_support::TestWorld world_;
    std::shared_ptr<engine::ManualLocalTime> clock_ =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2024, 1, 2, 3, 4, 5));
    engine::ScopedLocalTime localClock_{clock_};
    TempFolder folder_;
    std::shared_ptr<engine::Database> database_;
    std::unique_ptr<SaveStore> store_;
};

Profile RichProfile() {
    Profile p;
    p.coin = -15;
    p.km = 1234.567f;
    p.precise = 0.1 + 0.2;
    p.ticks = std::numeric_limits<std::int64_t>::min();
    p.flags = std::numeric_limits<std::uint32_t>::max();
    p.tier = Tier::Gold;
    p.name = "Ünïcödé \"quoted\" \\ ✓\n";
    p.rival = 3;
    p.levels = {3, 1, 2};
    p.notes = {"", "b", "a"};
    p.cars.clear();
    for (int id = 0; id < 24; ++id) {
        Car c;
        c.id = id;
        c.isUnlocked = id % 3 == 0;
        c.colorID = (id * 7) % 20;
        c.color = {Item(c.colorID, true), Item(5, true), Item(5, true)};  // duplicates are kept
        c.hp = 100 - id;
        p.cars.push_back(c);
    }
    p.favourite = p.cars[7];
    return p;
}

TEST_F(SaveStoreTest, ARecordSurvivesARestartUnchanged) {
    EXPECT_FALSE(store_->Exists("user_data"));
    const Profile saved = RichProfile();
    ASSERT_TRUE(store_->Save("user_data", saved));
    Reopen();
    EXPECT_TRUE(store_->Exists("user_data"));
    const auto loaded = store_->Load<Profile>("user_data");
    ASSERT_EQ(loaded.status, LoadStatus::Loaded);
    EXPECT_EQ(loaded.value, saved);

    // A later save replaces the whole record, shorter lists included.
    Profile smaller;
    smaller.cars.resize(1);
    ASSERT_TRUE(store_->Save("user_data", smaller));
    EXPECT_EQ(store_->Load<Profile>("user_data").value, smaller);
}

TEST_F(SaveStoreTest, FloatsThatJsonCannotWriteStillReadBack) {
    for (double special :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          -0.0, std::numeric_limits<double>::denorm_min()}) {
        Profile p;
        p.precise = special;
        p.km = static_cast<float>(special);
        ASSERT_TRUE(store_->Save("p", p));
        const auto back = store_->Load<Profile>("p");
        ASSERT_TRUE(back.loaded()) << back.problem;
        if (std::isnan(special)) {
            EXPECT_TRUE(std::isnan(back.value.precise) && std::isnan(back.value.km));
        } else {
            EXPECT_EQ(back.value.precise, special);
            EXPECT_EQ(std::signbit(back.value.precise), std::signbit(special));
        }
    }
}

TEST_F(SaveStoreTest, FieldsAreStoredByNameInDeclarationOrder) {
    Car car;
    car.id = 4;
    car.colorID = 12;
    ASSERT_TRUE(store_->Save("car", car));
    EXPECT_EQ(store_->LoadText("car"),
              R"({"id":4,"isUnlocked":false,"colorID":12,"hp":100,"color":[{"id":0,"isUnlocked":true}]})");
    Profile p;
    p.cars.clear();
    ASSERT_TRUE(store_->Save("p", p));
    EXPECT_EQ(
        store_->LoadText("p"),
        R"({"coin":2000,"km":0.0,"precise":0.0,"ticks":0,"flags":0,"tier":0,"name":"player","rival":null,)"
        R"("levels":[],"notes":[],"cars":[],"favourite":{"id":0,"isUnlocked":false,"colorID":0,"hp":100,)"
        R"("color":[{"id":0,"isUnlocked":true}]}})");
}

TEST_F(SaveStoreTest, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    struct Case {
        const char* stored;
        int coin;
        std::size_t cars;
        int firstCarHp;
    };
    const Case cases[] = {
        {"{}", 2000, 2, 100},          // an empty record: all defaults
        {R"({"coin":5})", 5, 2, 100},  // an older version without later fields
        {R"({"coin":5,"addedLater":[1,2],"x":{"y":null}})", 5, 2, 100},  // a newer version's extra fields
        {R"({"cars":[{"id":3}]})", 2000, 1, 100},                        // a list item missing fields
        {R"({"cars":[{"hp":7,"colour":1}],"coin":1})", 1, 1, 7},         // any member order reads
        {R"({"cars":[]})", 2000, 0, 0},                                  // a stored empty list stays empty
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store_->SaveText("p", c.stored));
        const auto r = store_->Load<Profile>("p");
        ASSERT_EQ(r.status, LoadStatus::Loaded) << c.stored << ": " << r.problem;
        EXPECT_EQ(r.value.coin, c.coin) << c.stored;
        ASSERT_EQ(r.value.cars.size(), c.cars) << c.stored;
        if (c.cars) {
            EXPECT_EQ(r.value.cars[0].hp, c.firstCarHp) << c.stored;
        }
        EXPECT_EQ(r.value.name, "player");
    }
}

TEST_F(SaveStoreTest, AnUnreadableValueIsKeptAsideAndReported) {
    const char* cases[] = {
        "not json at all",
        "",
        R"({"coin":)",                              // cut off mid-write by an old version
        "[1,2,3]",                                  // not a record
        R"({"coin":"2000"})",                       // text where a number belongs
        R"({"coin":1.5})",                          // not a whole number
        R"({"coin":3000000000})",                   // out of range
        R"({"flags":-1})",                          // negative into an unsigned field
        R"({"cars":{"id":1}})",                     // a record where a list belongs
        R"({"cars":[{"id":1},{"isUnlocked":1}]})",  // a bad field deep in a list
        R"({"favourite":{"color":[{"id":null}]}})",
        R"({"km":"fast"})",
    };
    int n = 0;
    for (const char* stored : cases) {
        SCOPED_TRACE(stored);
        clock_->Advance(1);  // every case gets its own dated copy
        ASSERT_TRUE(store_->SaveText("user_data", stored));
        world_.log().Clear();
        const auto r = store_->Load<Profile>("user_data");
        EXPECT_EQ(r.status, LoadStatus::Unreadable);
        EXPECT_FALSE(r.problem.empty());
        EXPECT_EQ(r.value, Profile{});
        // The copy is dated, holds the stored text exactly, and the original stays where it was.
        const int second = 5 + ++n;
        EXPECT_EQ(r.backupKey, "user_data.unreadable-20240102-0304" + std::string(second < 10 ? "0" : "") +
                                   std::to_string(second));
        EXPECT_EQ(store_->LoadText(r.backupKey), stored);
        EXPECT_EQ(store_->LoadText("user_data"), stored);
        EXPECT_TRUE(store_->Exists("user_data"));
        const auto errors = world_.log().Lines(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"user_data\""), std::string::npos);
        EXPECT_NE(errors[0].find(r.backupKey), std::string::npos);
    }
}

TEST_F(SaveStoreTest, NumbersThatDoNotFitTheirFieldAreRefusedNamingTheKeyAndField) {
    struct Case {
        const char* stored;
        const char* field;  // nullptr: reads
    };
    const Case cases[] = {
        {R"({"km":3.4028234e38})", nullptr},             // the largest float
        {R"({"km":"Infinity"})", nullptr},               // an infinity as the store writes it
        {R"({"km":1e39})", "km"},                        // too large for a float
        {R"({"km":-1e39})", "km"},                       // too small for a float
        {R"({"ticks":18446744073709551615})", "ticks"},  // 2^64-1 into a signed 64-bit field
        {R"({"ticks":9223372036854775807})", nullptr},   // the largest signed 64-bit number
        {R"({"flags":4294967296})", "flags"},            // 2^32 into a 32-bit unsigned field
        {R"({"tier":2147483648})", "tier"},              // past the enumeration's int
        {R"({"cars":[{"hp":-2147483649}]})", "cars"},    // deep in a list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(store_->SaveText("user_data", c.stored));
        world_.log().Clear();
        const auto r = store_->Load<Profile>("user_data");
        if (!c.field) {
            EXPECT_EQ(r.status, LoadStatus::Loaded) << r.problem;
            continue;
        }
        ASSERT_EQ(r.status, LoadStatus::Unreadable);
        EXPECT_EQ(r.problem.rfind(std::string("field \"") + c.field + "\"", 0), 0u) << r.problem;
        const auto errors = world_.log().Lines(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"user_data\""), std::string::npos);
        EXPECT_NE(errors[0].find(std::string("field \"") + c.field + "\""), std::string::npos);
    }
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsStoredReplacedAndReportedInsteadOfThrowing) {
    Profile p;
    p.name = "bad \xff\xfe name";
    p.notes = {"fine", "cut \xc3"};
    bool saved = false;
    EXPECT_NO_THROW(saved = store_->Save("user_data", p));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(world_.log().Contains(
        "Saved data of \"user_data\" holds text that is not valid UTF-8 in \"name\", \"notes\"[1]; it is "
        "stored with the bad bytes replaced"));
    const auto back = store_->Load<Profile>("user_data");
    ASSERT_TRUE(back.loaded()) << back.problem;
    EXPECT_EQ(back.value.name, "bad \xEF\xBF\xBD\xEF\xBF\xBD name");
    EXPECT_EQ(back.value.notes, (std::vector<std::string>{"fine", "cut \xEF\xBF\xBD"}));
    EXPECT_EQ(back.value.coin, p.coin);
}

// A record whose list items are large in memory: many empty items in a short text must not all be built.
struct Garage {
    std::vector<Profile> slots;
    template <class V>
    void Fields(V& v) {
        v("slots", slots);
    }
};

TEST_F(SaveStoreTest, ATextCannotMakeTheReaderBuildFarMoreThanItsOwnSize) {
    std::string hostile = R"({"slots":[)";
    for (int i = 0; i < 100000; ++i) hostile += i ? ",{}" : "{}";
    hostile += "]}";
    ASSERT_TRUE(store_->SaveText("garage", hostile));
    const auto r = store_->Load<Garage>("garage");
    EXPECT_EQ(r.status, LoadStatus::Unreadable);
    EXPECT_EQ(r.problem.rfind("field \"slots\"", 0), 0u) << r.problem;

    // A real garage of the same count of slots, each written in full, reads.
    Garage real;
    real.slots.resize(2000);
    ASSERT_TRUE(store_->Save("garage", real));
    EXPECT_EQ(store_->Load<Garage>("garage").value.slots.size(), 2000u);

    // A value longer than any record is not parsed at all, and kept aside.
    ASSERT_TRUE(store_->SaveText("garage", std::string(SaveStore::kMaxRecordBytes + 1, ' ')));
    const auto big = store_->Load<Garage>("garage");
    EXPECT_EQ(big.status, LoadStatus::Unreadable);
    EXPECT_FALSE(big.backupKey.empty());
}

TEST_F(SaveStoreTest, TheSameUnreadableValueIsCopiedOnce) {
    ASSERT_TRUE(store_->SaveText("user_data", "garbage"));
    const auto first = store_->Load<Profile>("user_data");
    Reopen();  // the next launch meets the same value
    clock_->Advance(60);
    const auto second = store_->Load<Profile>("user_data");
    EXPECT_EQ(second.status, LoadStatus::Unreadable);
    EXPECT_EQ(second.backupKey, first.backupKey);

    // Another broken value in the same second gets its own key.
    clock_->Advance(-60);
    ASSERT_TRUE(store_->SaveText("user_data", "other garbage"));
    const auto third = store_->Load<Profile>("user_data");
    EXPECT_EQ(third.backupKey, first.backupKey + "-2");
    EXPECT_EQ(store_->LoadText(first.backupKey), "garbage");

    // Storing a fresh record over it leaves both copies in place.
    ASSERT_TRUE(store_->Save("user_data", Profile{}));
    EXPECT_TRUE(store_->Load<Profile>("user_data").loaded());
    EXPECT_EQ(store_->LoadText(third.backupKey), "other garbage");
}

TEST_F(SaveStoreTest, AMissingKeyIsNotAnError) {
    const auto r = store_->Load<Profile>("user_data");
    EXPECT_EQ(r.status, LoadStatus::Missing);
    EXPECT_EQ(r.value, Profile{});
    EXPECT_TRUE(r.backupKey.empty());
    EXPECT_TRUE(world_.log().AllLines().empty());
    ASSERT_TRUE(store_->Save("user_data", Profile{}));
    ASSERT_TRUE(store_->Delete("user_data"));
    EXPECT_FALSE(store_->Exists("user_data"));
}

}  // namespace

TEST_F(SaveStoreTest, AWriteALockRefusesIsKeptWithoutStallingAndWrittenByTheFrameHook) {
    ASSERT_TRUE(store_->Save("user_data", Profile{}));
    store_->AttachTo(world_.engine());
    // A second connection, as another process would hold it, keeps the write lock.
    auto blocker = engine::Database::OpenInFolder(folder_.path());
    ASSERT_TRUE(blocker->Exec("BEGIN IMMEDIATE"));
    Profile richer;
    richer.coin = 9000;
    // A wait for the lock would pause on this clock; the write and its retries must not pause at all.
    auto lockClock = std::make_shared<engine::ManualClock>();
    int pauses = 0;
    database_->SetLockDeadline(60, lockClock, [&](double seconds) {
        ++pauses;
        lockClock->Advance(seconds);
    });
    EXPECT_FALSE(store_->Save("user_data", richer));
    world_.RunFor(2.0);  // several retries come due and find the lock
    EXPECT_EQ(pauses, 0) << "a write during play waited for the lock";
    EXPECT_TRUE(store_->HasUnsavedChanges());
    EXPECT_EQ(store_->Load<Profile>("user_data").value, richer);  // the kept record is what the store holds
    // The refused save is reported; the retries that follow it say nothing more.
    EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 1u);

    ASSERT_TRUE(blocker->Exec("ROLLBACK"));
    world_.RunFor(1.0);  // the next retry gets through
    EXPECT_FALSE(store_->HasUnsavedChanges());
    EXPECT_TRUE(world_.log().Contains("Saved data written again after a failure"));
    blocker.reset();
    store_->Detach();
    Reopen();
    EXPECT_EQ(store_->Load<Profile>("user_data").value, richer);
}

TEST_F(SaveStoreTest, AKeptWriteReachesTheDiskWhenTheGamePausesOrTheStoreGoes) {
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "pause" : "store destroyed");
        store_->AttachTo(world_.engine());
        auto blocker = engine::Database::OpenInFolder(folder_.path());
        ASSERT_TRUE(blocker->Exec("BEGIN IMMEDIATE"));
        Profile kept;
        kept.coin = pause ? 1 : 2;
        EXPECT_FALSE(store_->Save("user_data", kept));
        EXPECT_FALSE(store_->Delete("old"));  // kept too, though nothing is stored there
        ASSERT_TRUE(blocker->Exec("ROLLBACK"));
        blocker.reset();
        if (pause) {
            world_.engine().SetApplicationPaused(true);
            EXPECT_FALSE(store_->HasUnsavedChanges());
        }
        store_->Detach();
        Reopen();
        EXPECT_EQ(store_->Load<Profile>("user_data").value, kept);
    }
}
