// What the command line of bigcity accepts and refuses, read by the options table and by the program.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/app/DataFolderLock.h"
#include "tests/support/TempFolder.h"

namespace {

// Puts the program name in slot 0, as argv has it, so each test lists only the options. The vector
// comes by value, so the insert leaves the caller's list alone. No null pointer follows the last
// argument: Parse has to stop at the count it is given.
LaunchOptions ParseLine(std::vector<const char*> args) {
    args.insert(args.begin(), "bigcity");
    return LaunchOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(LaunchOptions, ReadsEachOptionInBothForms) {
    LaunchOptions o =
        ParseLine({"--headless", "--frames", "120", "--data-dir", "rel/dir", "--scene", "BigCity"});
    EXPECT_EQ(o.error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.dataDir, std::filesystem::path("rel/dir"));
    EXPECT_EQ(o.scene, "BigCity");

    // The name ends at the first equals sign, so a value may hold another: "--data-dir=/tmp/b=c"
    // gives the folder "/tmp/b=c". A frame count of 0 is a valid value, not a missing one, and a
    // line without --scene starts in Splash.
    o = ParseLine({"--headless", "--frames=0", "--data-dir=/tmp/b=c"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/b=c"));
    EXPECT_EQ(o.scene, "Splash");

    EXPECT_TRUE(ParseLine({"-h"}).help);
    // An empty line leaves the folder unset, which is not the same as an empty path.
    EXPECT_FALSE(ParseLine({}).dataDir);

    // Pictures are a headless run, of 120 frames unless told.
    o = ParseLine({"--screenshot", "shots", "--size=320x200"});
    EXPECT_EQ(o.error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshotDir, std::filesystem::path("shots"));
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 200);
    // A count on the line wins over the 120 that --screenshot brings by itself.
    EXPECT_EQ(ParseLine({"--screenshot=shots", "--frames", "5"}).frames, 5);
    // The autoplay is headless and plays its own session: no frame count, and pictures add no frames.
    o = ParseLine({"--autoplay", "--seed", "18446744073709551615", "--screenshot", "shots"});
    EXPECT_EQ(o.error, "");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.headless);
    // Unset, not 0: since 0 frames is a count one can ask for, the two have to stay apart.
    EXPECT_FALSE(o.frames);
    // 2^64 - 1, the largest unsigned 64-bit number. A parse through a signed type would lose the
    // upper half of the range.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(ParseLine({"--autoplay"}).seed, 1u);
}

// Each of these once ran on with a made-up value: an overflowing frame count ran for ever, an empty one
// ran 0 frames, an empty folder used the player's real data folder, a repeated option took its last value.
TEST(LaunchOptions, RefusesValuesThatAreMissingEmptyOrOutOfRange) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    const std::string framesError = "--frames needs a whole number of frames from 0 to 9223372036854775807";
    const std::string seedError = "--seed needs a whole number from 0 to 18446744073709551615";
    const Case cases[] = {
        {{"--headless", "--frames", "99999999999999999999"}, framesError + ", not \"99999999999999999999\""},
        {{"--headless", "--frames", ""}, framesError + ", not \"\""},
        {{"--headless", "--frames="}, framesError + ", not \"\""},
        {{"--headless", "--frames", "-1"}, framesError + ", not \"-1\""},
        {{"--headless", "--frames", "12x"}, framesError + ", not \"12x\""},
        {{"--headless", "--frames", " 5"}, framesError + ", not \" 5\""},
        {{"--headless", "--frames"}, "--frames needs a value: --frames N"},
        {{"--headless", "--frames", "5", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"--headless", "--frames", "5", "--data-dir="}, "--data-dir needs a folder"},
        {{"--headless", "--frames", "5", "--data-dir"}, "--data-dir needs a value: --data-dir D"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--scene", "Moon"}, "--scene is Splash, Garage, BigCity or AdsDemo"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-directory=/x"}, "unknown option: --data-directory=/x"},
        {{"--screenshot="}, "--screenshot needs a folder"},
        {{"--size", "8x8"}, "--size is WIDTHxHEIGHT, 16 to 8192 pixels each, not \"8x8\""},
        {{"--size", "640"}, "--size is WIDTHxHEIGHT, 16 to 8192 pixels each, not \"640\""},
        {{"--size", "640x480px"}, "--size is WIDTHxHEIGHT, 16 to 8192 pixels each, not \"640x480px\""},
        {{"--autoplay", "--frames", "5"}, "--autoplay plays its own session: no --frames"},
        {{"--autoplay", "--seed", "-1"}, seedError + ", not \"-1\""},
        {{"--autoplay", "--seed", "18446744073709551616"}, seedError + ", not \"18446744073709551616\""},
        {{"--autoplay", "--seed="}, seedError + ", not \"\""},
        {{"--autoplay=1"}, "--autoplay takes no value"},
        // A repeated option once took its last value without a word.
        {{"--headless", "--frames", "5", "--frames=6"}, "--frames is given more than once"},
        {{"--data-dir", "a", "--headless", "--frames", "5", "--data-dir", "b"},
         "--data-dir is given more than once"},
        {{"--autoplay", "--autoplay"}, "--autoplay is given more than once"},
        {{"-h", "--help"}, "--help is given more than once"},
    };
    for (const Case& c : cases) {
        const LaunchOptions o = ParseLine(c.args);
        EXPECT_EQ(o.error, c.error) << c.args.size() << " arguments, last: \"" << c.args.back() << "\"";
    }
}

// The names are listed by hand together with their value letters, so a new option is checked here
// only once it is added to the list.
TEST(LaunchOptions, HelpListsEveryOption) {
    const std::string help = LaunchOptions::HelpText();
    for (const char* name : {"--headless", "--frames N", "--data-dir D", "--scene S", "--screenshot D",
                             "--autoplay", "--seed N", "--size WxH", "--help"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

// The built program: its exit status and what it says on stderr.
struct ProgramRun {
    // Stays -1 when the program did not exit by itself. Real exit statuses run from 0 to 255, so
    // -1 matches none of the expected ones.
    int status = -1;
    std::string errors;
};

// Runs the program through the shell and waits for it. The arguments go into the command as they
// stand, so callers quote paths and write '' for an empty argument. The scratch folder must exist,
// since the shell creates stderr.txt in it; each run truncates that file, so several runs can
// share one folder.
ProgramRun RunProgram(const std::string& arguments, const std::filesystem::path& scratch) {
    const std::filesystem::path errFile = scratch / "stderr.txt";
    const std::string command =
        std::string("'") + BIGCITY_PROGRAM + "' " + arguments + " >/dev/null 2>'" + errFile.string() + "'";
    const int raw = std::system(command.c_str());
    ProgramRun r;
    // system() returns a wait status, not the exit code; the code can be read from it only after a
    // normal exit.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    r.errors.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

TEST(LaunchOptions, TheProgramExitsNonZeroOnARefusedLineOrADatabaseItCannotKeep) {
    TempFolder scratch;
    ProgramRun r = RunProgram("--headless --frames ''", scratch.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("bigcity: --frames needs a whole number"), std::string::npos) << r.errors;

    r = RunProgram("--headless --frames 1 --data-dir ''", scratch.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("bigcity: --data-dir needs a folder"), std::string::npos) << r.errors;

    r = RunProgram("--headless --frames 1 --frames 2", scratch.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("bigcity: --frames is given more than once"), std::string::npos) << r.errors;

    // A data folder that is a file: no database can be kept there, and the run says so and fails.
    const std::filesystem::path notAFolder = scratch.path() / "file";
    std::ofstream(notAFolder) << "x";
    r = RunProgram("--headless --frames 1 --data-dir '" + notAFolder.string() + "'", scratch.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("could not be opened"), std::string::npos) << r.errors;

    const std::filesystem::path good = scratch.path() / "data";
    r = RunProgram("--headless --frames 2 --data-dir '" + good.string() + "'", scratch.path());
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(std::filesystem::exists(good / "player.db"));
}

// Another program holding the database's write lock to the end: the run's writes are kept, the quit waits
// for the lock no longer than its bound (2 s, not 2 s per write), and the program names what it could not
// store and exits non-zero. It once waited 8 to 12 s, stored nothing and exited 0. The bound itself is
// measured on a manual clock in the durability suite; here the real lock gets a generous wall-clock bound.
TEST(LaunchOptions, TheProgramExitsNonZeroNamingWhatAHeldLockKeptFromTheDisk) {
    TempFolder scratch;
    const std::filesystem::path data = scratch.path() / "data";
    ASSERT_EQ(RunProgram("--headless --frames 2 --data-dir '" + data.string() + "'", scratch.path()).status,
              0);
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open((data / "player.db").c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun r = RunProgram(
        "--headless --frames 300 --scene Garage --data-dir '" + data.string() + "'", scratch.path());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(blocker);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("bigcity: the saved record \"user_data\""), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("could not be stored in player.db"), std::string::npos) << r.errors;
    EXPECT_LT(seconds, 10.0);
}

// A file that cannot be opened reads as an empty string, so a search for an expected event then
// fails.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// With no scene option the program runs the start-up on the SDK stand-ins it installs, and the data folder's
// files steer them: here a remote switch that turns the opening interstitial off.
TEST(LaunchOptions, TheProgramStartsInTheSplashOnTheStandInsThatTheDataFolderSteers) {
    TempFolder scratch;
    const std::filesystem::path first = scratch.path() / "first";
    ProgramRun r = RunProgram("--headless --frames 1500 --data-dir '" + first.string() + "'", scratch.path());
    // Stops the test here on a failed run, before files it may not have written are read.
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string events = ReadAll(first / "analytics.jsonl");
    EXPECT_NE(events.find("\"event\":\"splash_screen_show\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"event\":\"InterOpen_ShowSuccess\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(first / "ads_consent.json"));

    // The folder and its switch file must be in place before the program starts, because the run
    // is steered by what it finds there.
    const std::filesystem::path steered = scratch.path() / "steered";
    std::filesystem::create_directories(steered);
    std::ofstream(steered / "remote_config.json")
        << R"({"outcome": "success", "delay_ms": 0, "values": {"isUseAdInterOpen": false}})";
    r = RunProgram("--headless --frames 1500 --data-dir '" + steered.string() + "'", scratch.path());
    ASSERT_EQ(r.status, 0) << r.errors;
    events = ReadAll(steered / "analytics.jsonl");
    // Shows that events were logged at all. Without it, a missing or empty log would satisfy the
    // next check, which looks for the absence of every InterOpen_ event.
    EXPECT_NE(events.find("\"event\":\"splash_screen_show\""), std::string::npos);
    EXPECT_EQ(events.find("InterOpen_"), std::string::npos);
}

// One game per data folder: while another process holds the folder, the program refuses at launch, names
// the folder and writes nothing in it; once the other lets go, it runs.
TEST(LaunchOptions, TheProgramRefusesADataFolderAnotherGameHoldsAndWritesNothingThere) {
    TempFolder scratch;
    const std::filesystem::path data = scratch.path() / "data";
    engine::DataFolderLock::Outcome outcome;
    std::string problem;
    auto other = engine::DataFolderLock::Acquire(data, outcome, problem);
    ASSERT_TRUE(other) << problem;
    for (const char* run : {"--headless --frames 2", "--autoplay"}) {
        SCOPED_TRACE(run);
        const ProgramRun r =
            RunProgram(std::string(run) + " --data-dir '" + data.string() + "'", scratch.path());
        EXPECT_EQ(r.status, 2) << r.errors;
        EXPECT_NE(r.errors.find("bigcity: another bigcity is running on the data folder " + data.string()),
                  std::string::npos)
            << r.errors;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{engine::DataFolderLock::kFileName});
        EXPECT_EQ(std::filesystem::file_size(data / engine::DataFolderLock::kFileName), 0u);
    }
    other.reset();
    const ProgramRun r =
        RunProgram("--headless --frames 2 --data-dir '" + data.string() + "'", scratch.path());
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(std::filesystem::exists(data / "player.db"));
}

}  // namespace
