// Everything the game writes in the player's data folder, against a folder someone has been at: a link
// planted at any name the game writes is never written through (the game refuses it and says so, or puts a
// file of its own in its place), and under the loosest umask the folder is the player's alone (0700) and
// every file in it 0600, the database's journal files included.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/base/FileData.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolderLock.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/sdk/analytics/AnalyticsRuntime.h"
#include "platform/sdk/attribution/AttributionRuntime.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

struct Coins {
    static constexpr std::string_view kSaveTypeName = "Coins";
    int coin = 0;
    template <class V>
    void Fields(V& v) {
        v("coin", coin);
    }
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Logged(testing_support::TestWorld& world) {
    std::string text;
    for (const std::string& line : world.log().AllLines()) text += line + "\n";
    return text;
}

// Each writer below is made to write once in the folder it is given.

void StoreConsent(testing_support::TestWorld& world, const fs::path& folder) {
    engine::sdk::ads::AdsRuntime ads(world.engine());
    ads.SetDataFolder(folder.string());
    ads.StoreConsentStatus(engine::sdk::ads::ConsentStatus::Obtained);
}

void LogAnalyticsEvent(testing_support::TestWorld& world, const fs::path& folder) {
    engine::sdk::analytics::AnalyticsRuntime analytics(world.engine());
    analytics.SetDataFolder(folder);
    analytics.LogEvent("level_start", {{"level", std::int64_t{3}}});
}

void SendAttributionEvent(testing_support::TestWorld& world, const fs::path& folder) {
    engine::sdk::attribution::AttributionRuntime attribution(world.engine());
    attribution.SetDataFolder(folder);
    attribution.SendEvent("af_level_achieved", {{"level", "3"}});
}

void SavePreferences(testing_support::TestWorld&, const fs::path& folder) {
    engine::PlayerPrefs prefs(engine::Database::OpenInFolder(folder));
    prefs.SetInt("coins", 24930);
    prefs.Save();
}

void SaveBinaryFile(testing_support::TestWorld&, const fs::path& folder) {
    testing_support::DataFolder data(folder);
    FileData::Save("garage", Coins{24930});
}

void TakeLock(testing_support::TestWorld& world, const fs::path& folder) {
    engine::DataFolderLock::Outcome outcome;
    std::string problem;
    if (!engine::DataFolderLock::Acquire(folder, outcome, problem)) engine::Log::Error(problem);
}

TEST(DataFolderLinks, NoWriterWritesThroughALinkPlantedAtItsName) {
    struct Case {
        const char* file;
        std::function<void(testing_support::TestWorld&, const fs::path&)> write;
        // False: the link is put out of the way and the game's own file takes the name.
        bool refused;
    };
    const Case cases[] = {
        {"ads_consent.json", StoreConsent, true},
        {"ads_consent.json.tmp", StoreConsent, false},
        {"analytics.jsonl", LogAnalyticsEvent, true},
        {"attribution.jsonl", SendAttributionEvent, true},
        {"player.db", SavePreferences, true},
        {"player.db-wal", SavePreferences, true},
        {"player.db-shm", SavePreferences, true},
        {"player.db-journal", SavePreferences, true},
        {"garage.gd", SaveBinaryFile, false},
        {"garage.gd.tmp", SaveBinaryFile, false},
        {engine::DataFolderLock::kFileName, TakeLock, true},
    };
    enum class Link { ToAFile, ToNothing, Hard };
    for (const Case& c : cases) {
        // A link to a file elsewhere, one to where a file elsewhere would be created, and a second name of
        // a file elsewhere.
        for (const Link kind : {Link::ToAFile, Link::ToNothing, Link::Hard}) {
            SCOPED_TRACE(std::string(c.file) + (kind == Link::ToAFile     ? ", to a file"
                                                : kind == Link::ToNothing ? ", to nothing"
                                                                          : ", a hard link"));
            testing_support::TestWorld world;
            TempFolder data;
            TempFolder elsewhere;
            const fs::path target = elsewhere.path() / "target";
            const fs::path name = data.path() / c.file;
            if (kind != Link::ToNothing) std::ofstream(target) << "the player's own file";
            if (kind == Link::Hard)
                fs::create_hard_link(target, name);
            else
                fs::create_symlink(target, name);

            c.write(world, data.path());

            if (kind == Link::ToNothing)
                EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
            else
                EXPECT_EQ(ReadAll(target), "the player's own file");
            const bool stillLinked =
                kind == Link::Hard ? fs::hard_link_count(target) == 2 : fs::is_symlink(name);
            EXPECT_EQ(stillLinked, c.refused);
            if (c.refused) {
                const std::string why = kind == Link::Hard ? " has other hard links; " : " is a link; ";
                EXPECT_TRUE(world.log().ContainsFragment(
                    name.string() + why + "the game does not write through links in its data folder"))
                    << Logged(world);
            }
            for (const auto& entry : fs::directory_iterator(elsewhere.path()))
                EXPECT_EQ(entry.path(), target) << "written outside the data folder";
        }
    }
}

TEST(DataFolderPermissions, UnderAnOpenUmaskTheFolderIsTheUsersAloneAndEveryFileInIt) {
    const mode_t previous = ::umask(0);
    {
        testing_support::TestWorld world;
        TempFolder scratch;
        const fs::path folder = scratch.path() / "share" / "bigcity";
        // The database stays open, so its journal files are there to be looked at.
        auto database = engine::Database::OpenInFolder(folder);
        engine::PlayerPrefs prefs(database);
        prefs.SetInt("coins", 24930);
        ASSERT_TRUE(prefs.Save());
        // A journal an older build left open to all is made private at its next write.
        ::chmod((folder / "analytics.jsonl").c_str(), 0666);
        std::ofstream(folder / "analytics.jsonl") << "{}\n";
        ::chmod((folder / "analytics.jsonl").c_str(), 0666);
        for (const auto& write :
             {StoreConsent, LogAnalyticsEvent, SendAttributionEvent, SaveBinaryFile, TakeLock})
            write(world, folder);
        ASSERT_TRUE(fs::exists(folder / "player.db-wal"));
        ASSERT_TRUE(fs::exists(folder / "player.db-shm"));

        auto mode = [](const fs::path& path) {
            struct stat found {};
            ::lstat(path.c_str(), &found);
            return found.st_mode & 07777;
        };
        EXPECT_EQ(mode(folder), 0700u);
        EXPECT_EQ(mode(folder.parent_path()), 0700u);  // made for the data folder, so the player's too
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
            EXPECT_EQ(mode(entry.path()), 0600u) << names.back();
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"ads_consent.json", "analytics.jsonl", "attribution.jsonl",
                                                   "bigcity.lock", "garage.gd", "player.db", "player.db-shm",
                                                   "player.db-wal"}));
        EXPECT_TRUE(world.log().Lines(LogLevel::Error).empty()) << Logged(world);
    }
    ::umask(previous);
}

}  // namespace
