#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

struct Session {
    int status = -1;
    std::string out;
    std::string log;  // what the program wrote to standard error
};

// The program's session; shell, when given, runs before it in the same shell (limits for the program, which
// hold for its standard error file too, not for the report's pipe).
Session Autoplay(const std::string& args, const std::string& shell = "") {
    Session run;
    const std::filesystem::path logFile =
        std::filesystem::temp_directory_path() / ("autoplay-" + std::to_string(getpid()) + ".log");
    FILE* pipe = popen(
        (shell + std::string(BIGCITY_BIN) + " --autoplay " + args + " 2>" + logFile.string()).c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) run.out.append(buf, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(logFile);
    run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(logFile);
    return run;
}

// Everything but the wall-clock figures.
std::string WithoutWallTimes(const std::string& report) {
    std::string out, line;
    for (char c : report) {
        line += c;
        if (c != '\n') continue;
        if (line.find("wall ") == std::string::npos) out += line;
        line.clear();
    }
    return out + line;
}

// The lines a report gives one stage (from its "stage" line to the next stage's).
std::string StageBlock(const std::string& report, const std::string& stage) {
    const std::size_t at = report.find("stage " + stage + ":");
    if (at == std::string::npos) return "";
    const std::size_t next = report.find("\nstage ", at);
    return report.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// A seeded session of the real program, played twice: it reports every stage and passes with exit status 0,
// every stage reaches its end, the stages still without screens are named, and the seed makes the session
// (the second run's report is the first's apart from the wall times: the SDK threads, the local date and
// the random source are all held to it).
//
// The first run plays in a data folder of its own, and a second session on that folder then plays a
// returning player's launch: no first-run steps (the brand screen, the try-out, the first visit's dialogue,
// the car choice), the stages a returning player has behind named with why, the city straight from the boot
// scene, and the game starting with what the first session left (coins, gems, cars, levels, stars).
TEST(AutoplayRun, ASeededSessionReportsItselfOneSeedGivesOneReportAndTheNextSessionGoesOnFromIt) {
    const TempFolder data;
    const Session run = Autoplay("--seed 1 --data-dir " + data.path().string());
    ASSERT_NE(run.status, -1) << "the program did not run or did not exit";
    EXPECT_NE(run.out.find("autoplay report (seed 1)"), std::string::npos) << run.out;
    // The session passes, and its exit status says so.
    EXPECT_NE(run.out.find("result: every stage reached its expected end"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* stage :
         {"stage start-up: reached", "stage try-out: reached", "stage pause and continue: reached",
          "stage settings: reached", "stage daily hunt: reached", "stage shop: reached",
          "stage pause to the garage: reached", "stage daily reward: reached", "stage car choice: reached",
          "stage garage upgrade: reached", "stage back to the city: reached",
          "stage offered challenge left from the pause: reached", "stage bank chase won: reached",
          "stage zig-zag won: reached", "stage zig-zag next level failed: reached", "stage taxi won: reached",
          "stage time trial won: reached", "stage mega ramp won: reached"})
        EXPECT_NE(run.out.find(stage), std::string::npos) << stage << "\n" << run.out;
    EXPECT_NE(run.out.find("not built"), std::string::npos) << run.out;
    // Each stage's picture is taken on its own screen, before the step that moves on to the next one: the
    // brand screen before its confirmation loads the try-out, the login reward before its claim opens the
    // car choice.
    const struct {
        const char* stage;
        const char* shows;
        const char* notShown;
    } kPictures[] = {{"start-up", "BrandScreen", nullptr},
                     {"try-out", "UITryCharacter", nullptr},
                     {"daily reward", "UIDailyRewardFirstWeek", "UIChooseCar"},
                     {"car choice", "UIChooseCar", "UIDailyHunt"},
                     {"shop", "UIShop", nullptr},
                     {"zig-zag next level failed", "UIFail", nullptr}};
    for (const auto& p : kPictures) {
        const std::string block = StageBlock(run.out, p.stage);
        const std::size_t line = block.find("ends on: ");
        ASSERT_NE(line, std::string::npos) << p.stage << "\n" << block;
        const std::string endsOn = block.substr(line, block.find('\n', line) - line);
        EXPECT_NE(endsOn.find(p.shows), std::string::npos) << p.stage << ": " << endsOn;
        if (p.notShown) {
            EXPECT_EQ(endsOn.find(p.notShown), std::string::npos) << p.stage << ": " << endsOn;
        }
    }
    EXPECT_NE(run.out.find("wall "), std::string::npos) << "the report has wall times to leave out";
    // Nothing threw on the way, the teardown at the exit included (the objects' last calls reach SDKs
    // that are still installed).
    EXPECT_EQ(run.log.find("[Exception]"), std::string::npos) << run.log;

    const Session again = Autoplay("--seed 1");
    EXPECT_EQ(again.status, run.status);
    EXPECT_EQ(WithoutWallTimes(again.out), WithoutWallTimes(run.out));

    ASSERT_TRUE(std::filesystem::exists(data.path() / "autoplay_last_session.txt")) << "no record was left";
    const Session returning = Autoplay("--seed 1 --data-dir " + data.path().string());
    EXPECT_EQ(returning.status, 0) << returning.out;
    EXPECT_NE(returning.out.find("result: every stage reached its expected end"), std::string::npos)
        << returning.out;
    // The start-up went to the city and found what the first session left there.
    EXPECT_NE(returning.out.find("stage start-up: reached (kept)"), std::string::npos) << returning.out;
    EXPECT_EQ(StageBlock(returning.out, "start-up").find("splash_screen_show"), std::string::npos)
        << "the brand screen came again\n"
        << StageBlock(returning.out, "start-up");
    for (const char* stage :
         {"stage police chase: reached", "stage settings: reached (steering-set)",
          "stage garage upgrade: reached", "stage free roam and mission offer: reached",
          "stage offered challenge left from the pause: reached", "stage garage repair: reached"})
        EXPECT_NE(returning.out.find(stage), std::string::npos) << stage << "\n" << returning.out;
    for (const char* behind : {"try-out", "first visit", "car choice", "daily reward", "shop"}) {
        SCOPED_TRACE(behind);
        EXPECT_EQ(returning.out.find(std::string("stage ") + behind + ":"), std::string::npos)
            << behind << " was played again";
        EXPECT_NE(returning.out.find(std::string("left out: ") + behind + ": "), std::string::npos)
            << behind << " is not named as left out\n"
            << returning.out;
    }
    EXPECT_NE(returning.out.find("left out: start-up's brand screen: "), std::string::npos) << returning.out;
    EXPECT_NE(returning.out.find("left out: the five challenges: "), std::string::npos) << returning.out;
    EXPECT_EQ(returning.log.find("[Exception]"), std::string::npos) << returning.log;

    // A record that says the player had more than the game holds stops the next session at its start-up.
    const std::filesystem::path record = data.path() / "autoplay_last_session.txt";
    std::string text;
    {
        std::ifstream in(record);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(text.rfind("coins ", 0), 0u) << text;
    std::filesystem::remove(record);
    std::ofstream(record) << "coins 1" << text.substr(text.find('\n'));
    const Session tampered = Autoplay("--seed 1 --data-dir " + data.path().string());
    EXPECT_EQ(tampered.status, 1);
    EXPECT_NE(tampered.out.find("stage start-up: NOT reached: the game does not start with what the last "
                                "session left: coins "),
              std::string::npos)
        << tampered.out;
}

// Seed 8 once lost the bank chase: the car took a corner at full tilt into a wall, stuck there, and the
// police rammed it to a break-down. A session on it plays every stage to its end.
TEST(AutoplayRun, TheSeedThatLostTheBankChaseWinsIt) {
    const Session run = Autoplay("--seed 8");
    EXPECT_NE(run.out.find("stage bank chase won: reached"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0) << run.out;
}

// A disk that fills up early in the session (files held to 32 KiB, as a full disk holds them): the
// session plays on from memory, and its report says that its saves failed and what they were, and the
// session fails. It once reported "every stage reached" and exited 0 with most of the coins lost.
TEST(AutoplayRun, ASessionWhoseSavesNeverReachTheDiskFails) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("autoplay-full-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    // The database made first, on a disk with room; the session is still a first launch.
    ASSERT_EQ(std::system((std::string(BIGCITY_BIN) + " --headless --frames 1 --data-dir " + data.string() +
                           " >/dev/null 2>&1")
                              .c_str()),
              0);
    const Session run = Autoplay("--data-dir " + data.string(), "trap '' XFSZ; ulimit -f 64; exec ");
    std::filesystem::remove_all(data);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("saves: FAILED: the saved record \"user_data\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("could not be stored in player.db\nresult: FAILED\n"), std::string::npos)
        << run.out;
}

// A command line the autoplay cannot play is refused before anything runs.
TEST(AutoplayRun, FramesAndABadSeedAreRefused) {
    EXPECT_EQ(Autoplay("--frames 10").status, 2);
    EXPECT_EQ(Autoplay("--seed x").status, 2);
}

}  // namespace
