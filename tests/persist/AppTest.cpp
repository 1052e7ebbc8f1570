/*
 * Checks dates, the clock, random numbers and the application layer of the engine, largely through
 * tables of inputs with the answers they must give. The clock source, the shared generator and the
 * Application settings are process-wide, so what one test sets can reach the next. The clock test
 * hands the device clock back itself, and the Application tests share a fixture that resets after
 * each of them. Tests that read the log or drive components build a TestWorld first and then call
 * Application's static functions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/app/Application.h"
#include "platform/app/DateText.h"
#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/app/Random.h"
#include "platform/engine/Component.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Application;
using engine::DateText;
using engine::DateTime;

namespace {

struct Civil {
    int y, mo, d, h, mi, s, ms;
};

TEST(DateTimeTest, CalendarFieldsSurviveTheTickCount) {
    // The years are picked for the leap rules: 1600 and 2000 divide by 400 and have a 29 February,
    // while 1900 does not, so its 1 March comes right after 28 February. The first and last rows
    // are the two ends of the four-digit year range.
    const Civil cases[] = {
        {1, 1, 1, 0, 0, 0, 0},        {1600, 2, 29, 12, 0, 0, 0},      {1900, 3, 1, 0, 0, 1, 0},
        {1970, 1, 1, 0, 0, 0, 0},     {2000, 2, 29, 23, 59, 59, 999},  {2023, 12, 31, 23, 59, 59, 0},
        {2024, 3, 1, 6, 30, 15, 250}, {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const Civil& c : cases) {
        const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo) << c.y;
        EXPECT_EQ(t.day(), c.d) << c.y;
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.millisecond(), c.ms);
    }
    // Tick counts are stored by item records, so the origin must be midnight of 1 January of year 1.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks(), 0);
    // 1970 begins 719162 days after the origin. At 86400 seconds a day and 10,000,000 ticks a
    // second this gives exactly the number below, which pins the tick at 100 nanoseconds.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks(), 621355968000000000LL);
}

TEST(DateTimeTest, ArithmeticCrossesDaysAndYears) {
    const DateTime newYearsEve = DateTime::FromCivil(2023, 12, 31, 23, 59, 30);
    // 30 seconds remain in the year, so adding 45 lands 15 seconds into 1 January 2024 and carries
    // through minute, hour, day, month and year at once.
    const DateTime later = newYearsEve.AddSeconds(45);
    EXPECT_EQ(DateText::Write(later), "2024-01-01 00:00:15");
    EXPECT_EQ(later.Date(), DateTime::FromCivil(2024, 1, 1));
    EXPECT_DOUBLE_EQ(later.SecondsSince(newYearsEve), 45.0);
    EXPECT_DOUBLE_EQ(newYearsEve.SecondsSince(later), -45.0);
    EXPECT_LT(newYearsEve, later);
}

TEST(DateTextTest, WritesOneInvariantFormAndReadsItBack) {
    const DateTime t = DateTime::FromCivil(2024, 7, 4, 9, 5, 3, 870);
    // The 870 milliseconds are cut off, not rounded; rounding would give 09:05:04.
    EXPECT_EQ(DateText::Write(t), "2024-07-04 09:05:03");
    const auto back = DateText::Parse(DateText::Write(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, DateTime::FromCivil(2024, 7, 4, 9, 5, 3));  // whole seconds are what is stored
    // Case matters in the pattern: MM is the month and mm the minute, ss is the second, and the
    // capital SS is no field, so it is copied as it stands.
    EXPECT_EQ(DateText::Format(t, "SS-yyyy.MM.dd.HH.mm.ss"), "SS-2024.07.04.09.05.03");
}

TEST(DateTextTest, UnparsableTextReadsAsNoDate) {
    // Each text breaks one strict form: 19 characters, fixed separators, digits in every other
    // place and fields in range. Signs and leading spaces are listed because common number readers
    // such as strtol accept them.
    const char* cases[] = {
        "",
        "garbage",
        "2024-02-30 00:00:00",  // no such day
        "2023-02-29 00:00:00",  // not a leap year
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 00:60:00",
        "2024-01-01 00:00:60",
        "0000-01-01 00:00:00",
        "2024-01-01T00:00:00",  // another separator
        "2024/01/01 00:00:00",
        " 2024-01-01 00:00:00",
        "2024-01-01 00:00:00 ",
        "2024-1-01 00:00:00",
        "+024-01-01 00:00:00",
        "1/31/2024 11:59:59 PM",  // a region's own form
        "31.01.2024 23:59:59",
        "2024-01-01",
        "2024-01-01 00:00:00.000",
    };
    // The quotes in the failure message make a leading or trailing space visible.
    for (const char* text : cases) EXPECT_FALSE(DateText::Parse(text)) << '"' << text << '"';
    // Bytes beyond the text's end must not be read.
    EXPECT_FALSE(DateText::Parse(std::string_view("2024-01-01 00:00:00", 18)));
}

TEST(LocalClockTest, TestsMoveTheClockBothWays) {
    // The test keeps its own pointer to the source, so it can move the time after the clock has
    // taken it over.
    auto manual = std::make_shared<engine::ManualLocalTime>(DateTime::FromCivil(2024, 5, 31, 23, 0, 0));
    engine::LocalClock::SetSource(manual);
    EXPECT_EQ(engine::LocalClock::Now(), DateTime::FromCivil(2024, 5, 31, 23, 0, 0));
    // One hour after 23:00 on 31 May is exactly midnight, the first instant that counts as 1 June.
    manual->Advance(3600);
    EXPECT_EQ(engine::LocalClock::Today(), DateTime::FromCivil(2024, 6, 1));
    manual->Advance(-2 * 86400);
    EXPECT_EQ(engine::LocalClock::Today(), DateTime::FromCivil(2024, 5, 30));
    // Without this, later tests in the process would go on reading the manual time.
    engine::LocalClock::SetSource(nullptr);
    EXPECT_GE(engine::LocalClock::Now().year(), 2024);  // back on the device clock
}

TEST(RandomTest, ASeedFixesTheSequence) {
    engine::Random a(42), b(42), c(43);
    std::vector<std::uint64_t> fromA, fromB, fromC;
    for (int i = 0; i < 16; ++i) {
        fromA.push_back(a.NextBits());
        fromB.push_back(b.NextBits());
        fromC.push_back(c.NextBits());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // Seeding again must restart the sequence from its first value, however many values were drawn
    // before.
    a.Seed(42);
    EXPECT_EQ(a.NextBits(), fromA[0]);

    engine::Random::SeedShared(7);
    const int first = engine::Random::Shared().Range(0, 1000000);
    engine::Random::SeedShared(7);
    EXPECT_EQ(engine::Random::Shared().Range(0, 1000000), first);
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndReachEveryValue) {
    engine::Random r(1);
    // Collects the distinct whole numbers drawn. The fixed seed makes the 2000 draws the same on
    // each run, so the count below cannot fail by chance.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        // Whole-number ranges leave out their upper end, but the float range may answer 3.0
        // itself, hence the looser check below.
        const float f = r.Range(2.5f, 3.0f);
        ASSERT_GE(f, 2.5f);
        ASSERT_LE(f, 3.0f);
    }
    // From -3 up to but not including 4 there are seven values: -3, -2, -1, 0, 1, 2 and 3.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(r.Range(5, 5), 5);  // an empty range answers its start
    EXPECT_EQ(r.Range(5, 2), 5);
    // The widest range must not overflow.
    const int wide = r.Range(INT_MIN, INT_MAX);
    // The span from INT_MIN to INT_MAX is 4294967295, which does not fit an int. Only the upper
    // end needs a check, since no int lies below INT_MIN.
    EXPECT_LT(wide, INT_MAX);
}

// TearDown also runs when an ASSERT has ended the test early, so changed settings do not leak into
// the next test.
class ApplicationTest : public ::testing::Test {
  protected:
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, DataFolderComesFromTheCommandLineOrTheUserDataFolder) {
    struct Case {
        std::vector<const char*> argv;
        std::optional<std::string> expected;
    };
    // The flag takes its value from the next argument or after an equals sign, and a missing or
    // empty value counts as no flag. The last row catches a match on the bare prefix "--data-dir",
    // which "--data-directory" shares.
    const Case cases[] = {
        {{"bigcity"}, std::nullopt},
        {{"bigcity", "--data-dir", "/tmp/a"}, "/tmp/a"},
        {{"bigcity", "--data-dir=/tmp/b"}, "/tmp/b"},
        {{"bigcity", "--headless", "--data-dir", "rel/dir", "--frames", "3"}, "rel/dir"},
        {{"bigcity", "--data-dir"}, std::nullopt},  // no value follows
        {{"bigcity", "--data-dir="}, std::nullopt},
        {{"bigcity", "--data-directory=/x"}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto found = Application::DataDirFromCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(found ? std::optional<std::string>(found->string()) : std::nullopt, c.expected)
            << c.argv.size();
    }

    using Env = std::map<std::string, std::string>;
    auto lookupIn = [](Env env) {
        return [env](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    };
    EXPECT_EQ(Application::DefaultDataFolder("com.x", lookupIn({{"HOME", "/home/p"}})),
              "/home/p/.local/share/com.x");
    EXPECT_EQ(
        Application::DefaultDataFolder("com.x", lookupIn({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}})),
        "/d/com.x");
    // A relative XDG folder is to be ignored.
    EXPECT_EQ(
        Application::DefaultDataFolder("com.x", lookupIn({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "d"}})),
        "/home/p/.local/share/com.x");

    Application::SetIdentifier("com.test.game");
    // Only the last part is compared, as the folders before it depend on the machine running the
    // test.
    EXPECT_EQ(Application::persistentDataPath().filename(), "com.test.game");
    Application::SetPersistentDataPath("/tmp/override");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/override");
    // An empty path removes the override, and the folder follows the identifier again.
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::persistentDataPath().filename(), "com.test.game");
}

TEST_F(ApplicationTest, OnlyWebAddressesReachTheSystemOpener) {
    testing_support::TestWorld world;
    std::vector<std::string> opened;
    // Replaces the real opener, so the test records addresses and starts no browser.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case and must be followed by a host. An address that
    // starts with a dash could be taken for an option by the program that receives it.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.x", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.x", false},
        {"https://", false},
        {"https://example.com/ ; rm -rf ~", false},  // spaces would be words to a shell
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Both records are emptied for each row, so a result left by an earlier address cannot
        // satisfy the checks.
        world.log().Clear();
        opened.clear();
        Application::OpenURL(c.url);
        EXPECT_EQ(!opened.empty(), c.opens) << c.url;
        // The request is logged for refused addresses too.
        EXPECT_TRUE(world.log().Contains(std::string("Open URL: ") + c.url)) << c.url;
        if (c.opens) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
        }
    }
}

TEST_F(ApplicationTest, TheSystemOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    testing_support::TestWorld world;
    TempFolder bin;
    const auto record = bin.path() / "opened.txt";
    const auto pwned = bin.path() / "pwned";
    {
        // A stand-in for the desktop's opener that writes down what it was given.
        std::ofstream script(bin.path() / "xdg-open");
        // The script writes its argument count and first argument to a temporary name and then
        // renames it. The waiting loop below therefore sees either no file or a complete one.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\n"
               << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    }
    std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (bin.path().string() + ":" + savedPath).c_str(), 1);

    // Were the address given to a shell, the command inside it would run.
    const std::string url = "https://example.com/$(touch${IFS}" + pwned.string() + ")&x=`id`";
    Application::OpenURL(url);
    setenv("PATH", savedPath.c_str(), 1);
    // The script runs in another process, so its file may appear after OpenURL returns. The loop
    // waits up to 200 times 10 ms, two seconds; if nothing comes, the text read is empty and the
    // comparison fails.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) usleep(10'000);
    std::ifstream in(record);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

// Notes the callbacks in the order they arrive, so one comparison covers both their order and
// their number.
struct PauseRecorder : engine::Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(ApplicationTest, PauseResumeAndQuitReachComponentsAndServices) {
    testing_support::TestWorld world;
    auto* recorder = world.Create("recorder")->AddComponent<PauseRecorder>();
    std::vector<std::string> service;
    // Services that are not components hear the same changes through the engine's events, and must
    // see the same sequence.
    world.engine().applicationPauseChanged.Add([&](bool p) { service.push_back(p ? "pause" : "resume"); });
    world.engine().applicationQuitting.Add([&] { service.push_back("quit"); });
    world.Frame();
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::Quit();
    const std::vector<std::string> expected{"pause", "resume", "quit"};
    EXPECT_EQ(recorder->seen, expected);
    EXPECT_EQ(service, expected);
    // Quit only leaves a request on the engine; it returns, and the process goes on.
    EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(ApplicationTest, DeviceFactsHaveDefaultsAndCanBeSet) {
    EXPECT_EQ(Application::platformName(), "Linux");
    EXPECT_FALSE(Application::isApplePlatform());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    Application::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Application::multiTouchEnabled());
    Application::SetDesktopPath("/tmp/desk");
    EXPECT_EQ(Application::desktopPath(), "/tmp/desk");
    // Called in mid-test to show that the defaults come back. TearDown calls it again, so a second
    // reset must do no harm.
    Application::Reset();
    EXPECT_TRUE(Application::multiTouchEnabled());
    EXPECT_EQ(Application::desktopPath().filename(), "Desktop");
}

}  // namespace
